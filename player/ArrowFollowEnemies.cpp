#include "player/ArrowFollowEnemies.h"

#include <cmath>

#include "enemies/EnemyAI_Movement.h"
#include "player/Projectile.h"

namespace ff {

void ArrowFollowEnemies::awake() {
    if (!_projectile) _projectile = Ref<Projectile>(object().get<Projectile>());
}

void ArrowFollowEnemies::update() {
    const float step = speed * world().deltaTime();
    Transform& t = transform();
    // A target that left the scene counts as dead: the arrow flies on instead of hanging in the air.
    const bool targetSet = targetPoint || targetPoint.token();
    Object* target = targetPoint.get();
    const EnemyAI_Movement* enemy = target ? target->get<EnemyAI_Movement>() : nullptr;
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
        // Up axis along the way to the target: a turn about z of the direction's angle less 90 degrees.
        if (ahead.x != 0 || ahead.y != 0)
            t.setRotation(Quat::fromEuler(0, 0, std::atan2(ahead.y, ahead.x) * kRadToDeg - 90));
        return;
    }
    if (targetSet || isEmpty) t.translate({0, step, 0}, Space::Self);
}

}  // namespace ff
