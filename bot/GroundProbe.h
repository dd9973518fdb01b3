// What the bot needs to know about the ground around the fighter, found with the physics queries any
// behaviour may use: the top of the ground under a point, where the next landing is, the hazards
// ahead and the lifts.
#pragma once

#include <optional>

#include "platform/scene.h"

namespace ff {

class LifterMovementScript;

class GroundProbe {
public:
    // Looks at the scene as it stands this frame.
    explicit GroundProbe(World& world);

    // The top of the ground (a lift included) under x, searched from `fromY` down `depth`.
    std::optional<float> groundUnder(float x, float fromY, float depth) const;
    // A solid at feet-to-knee height within `reach` ahead in direction dir (a wall or a step).
    bool wallAhead(Vec2 feet, int dir, float reach) const;
    // The nearest ground ahead, `from` to `reach` units in direction dir, whose top is no more than `up`
    // above and `down` below the feet: its distance, or nothing.
    std::optional<float> landingAhead(Vec2 feet, int dir, float from, float reach, float up, float down) const;
    // A hazard (spikes: a damage zone other than the level's bottom) starting within `reach` ahead, or
    // under the feet, at the feet's height.
    bool hazardAhead(Vec2 feet, int dir, float reach) const;
    // Whether the feet stand on a lift (the ground right under them moves).
    bool onLift(Vec2 feet) const;
    // A lift whose top is within `rise` of the feet's height and whose near edge is within `reach` ahead.
    bool liftInReach(Vec2 feet, int dir, float reach, float rise) const;
    // Any lift ahead in direction dir within `range`.
    bool liftAhead(Vec2 feet, int dir, float range) const;

private:
    struct Box {
        float left, right, bottom, top;
    };
    std::vector<Box> hazards_;
    std::vector<Box> lifts_;
    uint32_t ground_;
};

}  // namespace ff
