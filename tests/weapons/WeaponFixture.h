// The combat world plus what ranged fights need: the level's enemy list (the bow's targets), a wall
// maker, and counting of spawned objects by name across frames.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "level/EnemyCountManager.h"
#include "player/ArrowFollowEnemies.h"
#include "player/Projectile.h"
#include "player/Weapon.h"
#include "tests/combat/CombatFixture.h"

namespace ff::test {

class WeaponTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        count = &build::object(world, "EnemyCountManager").add<EnemyCountManager>();
        world.step();
        gun = attack->_playerWeapon.get();
        bow = attack->_playerWeapon2.get();
        ASSERT_TRUE(gun && bow);
    }

    // A new world for the next case of a table.
    void fresh() {
        TearDown();
        world.clear();
        seen.clear();
        SetUp();
    }
    // An enemy on the level's list, its feet at x.
    Enemy listedEnemy(float x, float maxHealth = 1000) {
        Enemy e = makeEnemy(x, maxHealth);
        count->_EnemiesList.emplace_back(*e.ai);
        return e;
    }
    Object& wall(float x) {
        return build::solid(world, "Wall", {x, 2}, {0.5f, 6}, "", layers::nameToLayer("IsGrounded"));
    }
    // Steps one frame and remembers every live object of that name seen so far.
    void stepCounting(const std::string& name, float seconds = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            world.step();
            for (auto& o : world.objects())
                if (o->name() == name && !o->isDestroying()) seen[name].insert(o->lifeToken());
        }
    }
    size_t spawned(const std::string& name) { return seen[name].size(); }
    Object* live(const std::string& name) const {
        for (auto& o : world.objects())
            if (o->name() == name && !o->isDestroying()) return o.get();
        return nullptr;
    }
    // Shoots the bow once (armed directly, as its release event does) and returns the arrow.
    Object* shootArrow() {
        player->Archer();
        world.step();
        bow->ischeckFire = true;
        world.step();
        return bow->Arrow.get();
    }
    float bowX() const { return bow->transform().position().x; }

    EnemyCountManager* count = nullptr;
    Weapon* gun = nullptr;
    Weapon* bow = nullptr;
    std::map<std::string, std::set<std::shared_ptr<LifeToken>>> seen;
};

}  // namespace ff::test
