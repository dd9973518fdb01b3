// Smooth drawing of bodies moved by physics. Physics steps at a fixed 0.02 s inside 1/60 s frames, so
// a body moved by the solver alone lands on five new places in six frames and stands still in the sixth.
// This system remembers, for each object with a dynamic or kinematic Rigidbody2D, how far the last
// physics step itself moved it (from where it stood when the step began to where the step left it),
// and the drawer shows the object that much less far along, scaled by how far the frame has run into
// the next step (World::physicsAlpha): drawn = now - (1 - alpha) * stepMove. Only the solver's part is
// blended; moves made by code since the step (the fighter's walking translate) show at once, and a step
// that moved a body farther than kTeleport (a respawn in a trigger) is not blended at all.
//
// The step's start is taken when a frame is drawn (beginDraw), after the frame's code has moved
// things, so a code move is never mistaken for the solver's. Runs that never draw (headless, tests of
// other things) pay nothing: recording starts with the first beginDraw.
// Calling context: main thread; one instance per World, installed by installEngineSystems after the
// physics system (so its fixedStep sees the step's results and the contacts' reactions).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class PoseInterpolation : public WorldSystem {
public:
    // Farther than a body can travel in one step (Box2D caps it at 2 units), so it was put there.
    static constexpr float kTeleport = 3.0f;

    void fixedStep(float dt) override;
    void objectDestroyed(Object& o) override;
    void sceneUnloading() override;

    // Once per drawn frame, before drawing: fills `out` with the world-space shift (units) for every
    // tracked object whose drawing moves this frame; an object's children shift with it. Also marks
    // where each body stands as the next step begins.
    void beginDraw(World& world, std::unordered_map<const Transform*, Vec2>& out);
    // The shift for a transform from `shifts`: its own, else its nearest tracked ancestor's.
    static Vec2 shiftOf(const Transform& t, const std::unordered_map<const Transform*, Vec2>& shifts);

    size_t tracked() const { return tracks_.size(); }

private:
    struct Track {
        Ref<Rigidbody2D> body;
        Vec2 start;            // where the body stood as the coming step began (world units)
        Vec2 stepMove;         // how far the last step moved it
        Vec2 after;            // where that step left it
        uint64_t version = 0;  // its transform's version then
    };
    void rescan(World& world);

    std::vector<Track> tracks_;
    bool recording_ = false;
    bool dirty_ = true;       // objects were destroyed: look again
    size_t objectsSeen_ = 0;  // World::objects().size() at the last look
    int stepsSinceScan_ = 0;  // a body added to an object that was already live shows up within 1 s
};

}  // namespace ff
