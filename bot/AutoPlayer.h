// The built-in player (--autoplay): each frame it looks at the scene through the queries any behaviour
// may use and presses the buttons and keys a player presses (input::devices()), so its run can be
// recorded and replayed like anyone's. It walks to the nearest living enemy and fights it with the
// current weapon's attack, jumps walls, steps and gaps, takes the pickups on its way (paid ones only
// when told to accept offers), and walks to the door once every enemy is down; after a win it presses
// next. It keeps no randomness: the same seed gives the same run.
#pragma once

#include "platform/input.h"
#include "platform/scene.h"

namespace ff {

class AutoPlayer {
public:
    struct Options {
        bool acceptOffers = false;  // watch the video of a paid pickup instead of closing its offer
    };
    explicit AutoPlayer(Options options) : options_(options) {}
    // Presses for the coming frame; call before each World::step.
    void apply(World& world, float frameSeconds);

private:
    void hold(InputDevices& dev, int dir);  // -1 left, 0 none, +1 right
    void jump(InputDevices& dev);
    bool tapButton(InputDevices& dev, const char* name);
    Options options_;
    int held_ = 0;
    double nextAttack_ = 0, nextJump_ = 0, nextClick_ = 0;
    double stuckSince_ = -1;
    float lastX_ = 0;
};

}  // namespace ff
