#include "player/ArrowFollowEnemies.h"

#include <cmath>

#include "enemies/EnemyAI_Movement.h"
#include "player/Projectile.h"

namespace ff {

void ArrowFollowEnemies::awake() {
    if (!_projectile) _projectile = Ref<Projectile>(object().get<Projectile>());
}

const EnemyAI_Movement* ArrowFollowEnemies::targetState(Object& target) {
    if (stateOf_ != &target) {
        stateOf_ = &target;
        state_ = Ref<EnemyAI_Movement>(target.get<EnemyAI_Movement>());
    }
    return state_.get();
}

void ArrowFollowEnemies::update() {
    const float step = speed * world().deltaTime();
    Transform& t = transform();
    // A target that left the scene counts as dead: the arrow flies on instead of hanging in the air.
    const bool targetSet = targetPoint || targetPoint.token();
    Object* target = targetPoint.get();
    const EnemyAI_Movement* enemy = target ? targetState(*target) : nullptr;
    const bool targetAlive = target && !(enemy && enemy->isDead);

    if (targetAlive) {
        Projectile* p = _projectile.get();
        if (!p || !p->isArcher || p->isStop) return;
        const Vec3 here = t.position();
        const Vec3 goal = target->transform().position();
        const Vec2 to{goal.x - here.x, goal.y - here.y};
        const float dist = to.length();
        const Vec2 next = dist <= step ? goal.xy() : here.xy() + to * (step / dist);
        t.setPosition({next.x, next.y, 0});
        const Vec2 ahead{goal.x - next.x, goal.y - next.y};
        // Up axis along the way to the target: the turn about z taking (0, 1) to the unit direction d,
        // from the half-angle form q = normalise(1 + d.y, 0, 0, -d.x); straight down is a half turn.
        if (const float len = ahead.length(); len > 0) {
            const float w = 1 + ahead.y / len, z = -ahead.x / len;
            const float n = std::sqrt(w * w + z * z);
            t.setRotation(n > 1e-6f ? Quat{w / n, 0, 0, z / n} : Quat{0, 0, 0, 1});
        }
        return;
    }
    // An arrow shot without a target sticks where it strikes; one whose target died flies on, struck or not.
    if (targetSet || (isEmpty && !(_projectile && _projectile->isStop))) t.translate({0, step, 0}, Space::Self);
}

}  // namespace ff
