/*
 * Counts the scene's enemies once at start, then compares each kill with that total to open the
 * exit door. Start and kill both end in a short routine that writes the text to the player's
 * counter and the world board. LevelManager starts that routine again after a revive, because the
 * new player has its own label.
 */
#include "level/EnemyCountManager.h"

#include "level/CounterBoardScript.h"
#include "level/FinishingDoorScript.h"
#include "level/LevelManager.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "player/Player.h"

namespace ff {

namespace {
constexpr float kCounterDelay = 0.12f;
}

void EnemyCountManager::start() {
    for (EnemyAI_Movement* e : world().findObjectsOfType<EnemyAI_Movement>()) _EnemiesList.emplace_back(e);
    totalEnemies = static_cast<int32_t>(_EnemiesList.size());
    UpdateEnemyText();
    if (!_EnemiesList.empty())
        if (Transform* parent = _EnemiesList.front()->transform().parent())
            if (Transform* grand = parent->parent()) EnemiesParent = Ref<Object>(grand->object());
}

void EnemyCountManager::Increment() {
    ++KilledEnemies;
    // Equality lets one kill alone open the door: with 3 enemies, the third.
    if (KilledEnemies == totalEnemies)
        if (FinishingDoorScript* door = FinishingDoorScript::instance.get()) {
            if (SpriteRenderer* r = door->doorOpenClossrender.get()) r->sprite = door->_doorOpen;
            if (ParticleSystem* fx = door->doorPart.get()) fx->play();
        }
    UpdateEnemyText();
}

void EnemyCountManager::UpdateEnemyText() { startRoutine(delay()); }

Routine EnemyCountManager::delay() {
    // The player is looked up after the wait, so one created meanwhile gets the text.
    co_await wait(kCounterDelay);
    const std::string text = counterText();
    if (LevelManager* lm = LevelManager::instance.get())
        if (Object* p = lm->playerClone.get())
            if (auto* pl = p->get<Player>(); pl && pl->_enemiesCounter) pl->_enemiesCounter->text = text;
    if (CounterBoardScript* board = CounterBoardScript::Instance.get())
        if (TextMesh* t = board->counterText.get()) t->text = text;
}

}  // namespace ff
