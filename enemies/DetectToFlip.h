// A side box beside an enemy: a trigger named "LeftBox" or "RightBox" that reacts when the player steps
// in. An ordinary enemy turns toward that side and rushes there at speed 10 (the left box brings the
// speed back to 3 four seconds later; nothing restores it after the right box). A crab does not turn: it
// moves its detection point to the player's side and remembers the side for its attack animation.
#pragma once

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;

class DetectToFlip : public Behaviour {
public:
    DetectToFlip() { setHooks(0); }

    // Scene data.
    Ref<EnemyAI_Movement> _enemyAi;  // the enemy this box belongs to
    // Transforms are held through their objects.
    Ref<Object> _attack1stPoint;  // crab: where the detection point goes when the player is on the right
    Ref<Object> _attack2ndPoint;  // crab: ... and on the left
    Ref<Object> _detectPoint;     // crab: the detection point that is moved

    // After the physics step, for every 2D collider entering this box; only the tag "Player" counts.
    void onTriggerEnter2D(Collider2D& other) override;

    // Waits 4 s, then sets the enemy's speed back to 3. Started by the left box; ends early (leaving the
    // speed at 10) if this box is disabled or destroyed first.
    Routine delayforSpeed();

private:
    enum class Side { None, Left, Right };
    Side side() const;
    void rushOrdinary(EnemyAI_Movement& ai, Side s);
    void moveCrabPoint(EnemyAI_Movement& ai, Side s);
};

}  // namespace ff
