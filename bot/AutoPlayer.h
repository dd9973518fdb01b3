// The built-in player (--autoplay): each frame it looks at the scene through the queries any behaviour
// may use and presses the buttons and keys a player presses (input::devices()), so its run can be
// recorded and replayed like anyone's. It goes for the next living enemy (with the bow, the one its
// arrows home on: the farthest away) and fights it with the current weapon's attack, a combo of taps,
// dashing in from a few strides off (with the gun or the bow it steps back from an enemy too close to
// shoot); it drops off a ledge toward an enemy below; it takes the pickups and chests near its way (paid
// ones only when told to accept offers, and no gun while an enemy too low for its bullets lives), jumps walls, steps,
// spikes and gaps (with the air jump when one jump is not enough), waits for a lift where the ground
// ends and rides it, and walks to the door once every enemy is down; after a win it presses next. It
// keeps no randomness: the same seed gives the same run.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"

namespace ff {

class GroundProbe;
class Player;

class AutoPlayer {
public:
    struct Options {
        bool acceptOffers = false;  // watch the video of a paid pickup instead of closing its offer
    };
    explicit AutoPlayer(Options options) : options_(options) {}
    // Presses for the coming frame; call before each World::step.
    void apply(World& world, float frameSeconds);

private:
    struct Goal {
        Object* object = nullptr;
        bool enemy = false;
    };
    bool pressPanels(World& world, InputDevices& dev, double now);
    Goal chooseGoal(World& world, Player& player, Vec2 at);
    bool fight(InputDevices& dev, Player& player, Vec2 at, Vec2 goal, const GroundProbe& ground, double now);
    void move(InputDevices& dev, Player& player, Vec2 at, Vec2 goal, const GroundProbe& ground, double now);
    void hold(InputDevices& dev, int dir);  // -1 left, 0 none, +1 right
    void jump(InputDevices& dev, double now);
    void tapKey(InputDevices& dev, Key key);

    Options options_;
    std::string scene_;
    std::vector<const Object*> visited_;  // chests and pickups reached, so they are not sought again
    std::vector<Vec2> avoid_;             // pickups to jump over (a gun that cannot hit what is left)
    Object* bowTarget_ = nullptr;         // checked against the living enemies before use
    int held_ = 0;
    double nextAttack_ = 0, nextJump_ = 0, nextClick_ = 0, nextDash_ = 0, nextRepress_ = 0;
    double stuckSince_ = -1;
    double jumpedAt_ = -1;
    bool airJumpUsed_ = false;
    float lastX_ = 0;
};

}  // namespace ff
