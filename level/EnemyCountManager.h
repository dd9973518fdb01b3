// The level's enemy count: every enemy of the scene, the kills so far, the counter "killed/total" on
// the player's bar and the in-world board, and the common parent that hides them all at once. The last
// kill opens the exit door.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyAI_Movement.h"
#include "platform/scene.h"

namespace ff {

class EnemyCountManager : public Behaviour {
public:
    // The level's enemy count manager, set when it is created.
    static inline Ref<EnemyCountManager> instance;

    int32_t totalEnemies = 0;                         // found at level start
    int32_t KilledEnemies = 0;                        // only grows
    std::vector<Ref<EnemyAI_Movement>> _EnemiesList;  // the level's enemies, in the order found
    Ref<Object> EnemiesParent;  // the first enemy's grandparent; hidden while the revive offer is open

    EnemyCountManager() { setHooks(0); }
    void awake() override { instance = Ref<EnemyCountManager>(this); }
    void start() override;  // collects the enemies

    // One kill, called by a dying enemy's health component.
    void Increment();
    // Refreshes both counters 0.12 s from now with the values current then.
    void UpdateEnemyText();
    std::string counterText() const { return std::to_string(KilledEnemies) + "/" + std::to_string(totalEnemies); }

    FF_METHODS(FF_METHOD(EnemyCountManager, UpdateEnemyText))

private:
    Routine delay();
};

}  // namespace ff
