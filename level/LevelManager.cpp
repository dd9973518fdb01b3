/*
 * Creates the player at level start and again after a revive, each time storing it in playerClone
 * and aiming the camera at it. The two spawns share the static checkpoint position: start() sets
 * it to the manager's own place, a checkpoint may overwrite it, and SpawnPlayer() reads it.
 */
#include "level/LevelManager.h"

#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "level/CheckPointScript.h"
#include "level/EnemyCountManager.h"
#include "platform/prefs.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr float kPlayerZ = -1.5f;  // in front of the level's props
}

void LevelManager::awake() {
    instance = Ref<LevelManager>(this);
    // The flag is set whether or not the metrics manager exists, so a missed report is never made later.
    if (prefs().getInt(keys::FirstGame) == 0) {
        prefs().setInt(keys::FirstGame, 1);
        if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("FirstTimeEvent", "GamePlay");
    }
}

void LevelManager::start() {
    const std::string& scene = world().sceneName();
    Analytics::GA_ProgStart("LevelStart", scene);
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("LevelStart", scene);
    if (_Player.empty()) return;
    const Vec3 at = transform().localPosition();
    Object* p = world().instantiate(_Player, {at.x, at.y, kPlayerZ}, transform().localRotation());
    if (!p) return;
    playerClone = Ref<Object>(p);
    p->transform().setLocalPosition({at.x, at.y, kPlayerZ});
    if (CameraController* cam = CameraController::instance.get()) {
        cam->target = Ref<Object>(p);
        cam->isFollow = true;
    }
    // Static members outlive a scene load, so a flag left from the previous level would make this
    // level's checkpoints ignore the player.
    CheckPointScript::ischeckpointTrigger = false;
    CheckPointScript::checkPointPos = {at.x, at.y};
    if (isboss)
        if (auto* pl = p->get<Player>(); pl && pl->enemycountBar) pl->enemycountBar->setActive(false);
}

void LevelManager::SpawnPlayer() {
    if (_Player.empty()) return;
    // Until a checkpoint is taken this is still the level's start position.
    const Vec2 at = CheckPointScript::checkPointPos;
    Object* p = world().instantiate(_Player, {at.x, at.y, kPlayerZ}, transform().localRotation());
    if (!p) return;
    playerClone = Ref<Object>(p);
    if (auto* health = p->get<PlayerHealth>(); health && health->healPart) health->healPart->play();
    if (isboss)
        if (auto* pl = p->get<Player>(); pl && pl->enemycountBar) pl->enemycountBar->setActive(false);
    // The camera still targets the earlier player, so it must be pointed at the new one.
    if (CameraController* cam = CameraController::instance.get()) {
        cam->target = Ref<Object>(p);
        cam->isFollow = true;
    }
    // The new player's label has not been written yet. The text is set through playerClone, which
    // already refers to the new player.
    if (EnemyCountManager* count = EnemyCountManager::instance.get()) count->UpdateEnemyText();
}

}  // namespace ff
