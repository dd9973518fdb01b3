/*
 * Handles the level's button presses: most play a click and load a scene, while the zoom button
 * steps an index that selects both its picture and the camera size. That index is also copied to a
 * static, from which start() restores the picture after a scene change.
 */
#include "level/GameUiScript.h"

#include <string>

#include "ads/AdCaller.h"
#include "ads/BigBanner.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "player/CameraController.h"
#include "progress/SaveKeys.h"

namespace ff {

void GameUiScript::start() {
    if (object().name() != "WinLoseCanvas" && CameraController::isValueChange)
        if (Image* img = X.get()) img->sprite = xValues[static_cast<size_t>(CountXvalue) % xValues.size()];
}

void GameUiScript::restart() {
    SoundManager::play(2);
    world().loadScene(world().sceneName());
}

void GameUiScript::NextLevel() {
    SoundManager::play(1);
    // The door raises the stored number before the win panel opens, so after Level7 is first
    // finished this loads Level8.
    world().loadScene(std::string(keys::LevelPrefix) + std::to_string(prefs().getInt(keys::LevelComp)));
}

void GameUiScript::MainMenu() {
    SoundManager::play(2);
    world().loadScene("MainMenu");
}

void GameUiScript::Mainmenugameplay() {
    SoundManager::play(2);
    if (AdCaller* ads = AdCaller::inst.get()) ads->checkInter();
    world().loadScene("MainMenu");
}

void GameUiScript::zoomCamera() {
    // Steps 0, 1, 2 and back to 0.
    if (CountX != 3) CountX = (CountX + 1) % 3;
    CountXvalue = CountX;
    if (Image* img = X.get()) img->sprite = xValues[static_cast<size_t>(CountX) % xValues.size()];
    if (CameraController* cam = CameraController::instance.get()) cam->sizeCam(CountX);
    log::message(std::to_string(CountX));
}

void GameUiScript::forbigbanner() {
    if (BigBanner* b = BigBanner::instance.get()) b->bannerBigBannerShow();
}

}  // namespace ff
