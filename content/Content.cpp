#include "content/Content.h"

#include "content/ClipRecipes.h"
#include "content/EnemyTemplates.h"
#include "content/FightScene.h"
#include "content/MapScene.h"
#include "content/PickupTemplates.h"
#include "content/Scenes.h"
#include "content/WeaponTemplates.h"
#include "menus/GraphicsQualitySetting.h"

namespace ff {

void registerContent() {
    static bool done = false;
    if (done) return;
    done = true;
    registerClipRecipes();
    registerScenes();
    registerEnemyTemplates();
    registerWeaponTemplates();
    registerPickupTemplates();
    registerFightScenes();
    registerMapScenes();
}

Object& addDebugOverlay(World& world) {
    Object& o = world.createObject("DebugOverlay");
    o.add<GraphicsQualitySetting>();
    world.dontDestroyOnLoad(o);
    return o;
}

}  // namespace ff
