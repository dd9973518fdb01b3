// The level's manager: reports the level start, creates the player from its template at the manager's
// own position, points the camera at it and resets the checkpoint; after a granted revive it creates
// the player again at the checkpoint.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class LevelManager : public Behaviour {
public:
    // The level's manager, set when it is created.
    static inline Ref<LevelManager> instance;

    std::string _Player;      // the player template's name; empty = no player is created
    Ref<Object> playerClone;  // the player created most recently
    Ref<Object> checkPoint;   // kept for the scene's wiring; nothing reads it
    bool isboss = false;      // a boss level: the player's enemy counter stays hidden

    LevelManager() { setHooks(0); }

    void awake() override;  // the first-game report, once per installation
    void start() override;  // level start reports, the player, the camera, the checkpoint reset
    // A new player at the saved checkpoint (z = -1.5); the dead one is left to whoever revived.
    void SpawnPlayer();

    FF_METHODS(FF_METHOD(LevelManager, SpawnPlayer))

private:
    void afterSpawn(Object& player);
};

}  // namespace ff
