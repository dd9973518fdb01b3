// The receiver of the player's animation events. It sits on the animated model beside the Animator;
// the animations call these methods by name at marked frames (data/animations/player.json): the hit
// frame of a melee attack, the release of a bow shot, the steps of the run cycle, the flashes of the
// sword trail and the end of a jump.
#pragma once

#include <array>

#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class PlayerSoundsManager;
class MaleeAttackFight;

class PlayerAnimatorEvent : public Behaviour {
public:
    PlayerAnimatorEvent() { setHooks(0); }

    // Scene data.
    Ref<Animator> _playerAnimator;
    Ref<PlayerSoundsManager> playersound;
    Ref<MaleeAttackFight> _playerAttack;
    std::array<Ref<Object>, 3> swordpart;  // one trail per sword swing

    void runingSound();  // a footstep of the run cycle
    void Damage();       // the hit frame of a punch, kick or sword swing
    void playSwordPart1();
    void playSwordPart2();
    void playSwordPart3();
    void stopSwordPart();  // hides all three trails; also called 0.5 s after a sword press
    void archerFire();     // the bow's release frame: arms the bow
    void stopArcher();     // the end of a bow shot
    void playArchersou();  // the bow's sound
    void JumpToIdle();     // the start of a jump: the jump poses, then idle 0.7 s later

    FF_METHODS(FF_METHOD(PlayerAnimatorEvent, runingSound), FF_METHOD(PlayerAnimatorEvent, Damage),
               FF_METHOD(PlayerAnimatorEvent, playSwordPart1), FF_METHOD(PlayerAnimatorEvent, playSwordPart2),
               FF_METHOD(PlayerAnimatorEvent, playSwordPart3), FF_METHOD(PlayerAnimatorEvent, stopSwordPart),
               FF_METHOD(PlayerAnimatorEvent, archerFire), FF_METHOD(PlayerAnimatorEvent, stopArcher),
               FF_METHOD(PlayerAnimatorEvent, playArchersou), FF_METHOD(PlayerAnimatorEvent, JumpToIdle))

private:
    Routine jumpToIdle();
    void showPart(size_t index, bool on);
};

}  // namespace ff
