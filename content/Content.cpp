/*
 * Runs the content registrations once per process and builds two objects that are kept through
 * scene loads. Registration is guarded by a flag; the two builders have none, so a second call
 * makes a second object.
 */
#include "content/Content.h"

#include "content/Build.h"
#include "content/ClipRecipes.h"
#include "content/EnemyTemplates.h"
#include "content/FightScene.h"
#include "content/MapScene.h"
#include "content/PickupTemplates.h"
#include "content/Scenes.h"
#include "content/WeaponTemplates.h"
#include "menus/GraphicsQualitySetting.h"
#include "menus/SaveFailureNotice.h"

namespace ff {

void registerContent() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once.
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

Object& addSaveFailureNotice(World& world) {
    Object& canvas = build::canvas(world, "SaveNoticeCanvas", 120);
    Object& banner =
        build::panel(world, "SaveNotice", &canvas.transform(), {0.5f, 1}, {0, -64}, {560, 76}, "ui/counter_bg");
    Text& text = build::text(world, "SaveNoticeText", &banner.transform(), {0.5f, 0.5f}, {0, 0}, {520, 60}, "", 30,
                             {1, 1, 1, 1});
    // Only the banner starts hidden; the script goes on the canvas, whose own active state this
    // leaves alone.
    banner.setActive(false);
    auto& notice = canvas.add<SaveFailureNotice>();
    notice.banner = Ref<Object>(banner);
    notice.label = Ref<Text>(text);
    world.dontDestroyOnLoad(canvas);
    return canvas;
}

}  // namespace ff
