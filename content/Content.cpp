#include "content/Content.h"

#include "content/EnemyTemplates.h"
#include "content/FightScene.h"
#include "content/Scenes.h"

namespace ff {

void registerContent() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScenes();
    registerEnemyTemplates();
    registerFightScenes();
}

}  // namespace ff
