// An enemy's patrol between waypoints, its turning, and the state other behaviours read and write
// (AiMove, IsLaser, isDead, isBoos, countAttack, the animator).
// Field skeleton: the patrol itself comes with the enemy work, which owns this file.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement : public Behaviour {
public:
    std::vector<Ref<Object>> waypoints;
    Ref<Object> player;
    int32_t current = 0;
    float speed = 3.0f;
    bool AiMove = false;
    bool IsLaser = false;
    bool FacingRight = true;
    Vec3 v_faceRight{0, -110, 0};
    Vec3 v_faceLeft{0, 110, 0};
    Ref<Animator> _playerAnim;
    Ref<Object> enemy;  // the model the turn tween rotates
    bool isDead = false;
    std::string PlayerName;
    bool ischeckCrabRiteLeft = false;
    bool isBoos = false;
    int32_t countAttack = 0;
};

}  // namespace ff
