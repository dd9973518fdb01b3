// The level's enemy count: every enemy of the scene, the kills so far, and the common parent that
// hides them all at once. Kills reach Increment(), which changes nothing here: the fields are filled in
// by whoever builds the level.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/EnemyAI_Movement.h"
#include "platform/scene.h"

namespace ff {

class EnemyCountManager : public Behaviour {
public:
    // The level's enemy count manager, set when it is created.
    static inline Ref<EnemyCountManager> instance;

    int32_t totalEnemies = 0;
    int32_t KilledEnemies = 0;
    std::vector<Ref<EnemyAI_Movement>> _EnemiesList;  // the level's enemies, in the order found
    Ref<Object> EnemiesParent;                        // hidden while the revive offer is open

    EnemyCountManager() { setHooks(0); }
    void awake() override { instance = Ref<EnemyCountManager>(this); }

    // One kill, called by a dying enemy's health component.
    void Increment() {}
};

}  // namespace ff
