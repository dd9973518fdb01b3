/*
 * Ends the level once the player touches the door and the kill count matches the total. The
 * trigger enables the camera's animator, saves progress unless this is a boss level, and starts
 * the victory. A delayed routine then hides the enemies and opens the win panel.
 */
#include "level/FinishingDoorScript.h"

#include <charconv>
#include <string>

#include "level/EnemyCountManager.h"
#include "menus/SoundManager.h"
#include "platform/animation.h"
#include "platform/prefs.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr float kPanelDelay = 1.2f;
constexpr int kNameDigitsFrom = 5;  // "Level" + number
// Finishing one of these levels unlocks the boss level beside it.
constexpr struct { int level, boss; } kBossUnlocks[] = {{8, 1}, {12, 2}, {20, 3}, {24, 4}};

void show(const Ref<Object>& o, bool on) {
    if (Object* obj = o.get()) obj->setActive(on);
}
}  // namespace

void FinishingDoorScript::onTriggerEnter2D(Collider2D& other) {
    if (!other.object().compareTag("Player")) return;
    Player = Ref<Object>(other.object());
    EnemyCountManager* count = EnemyCountManager::instance.get();
    // Without a count manager the door is open, and a level with no enemies passes at once because
    // 0 equals 0.
    if (count && count->totalEnemies != count->KilledEnemies) return;
    if (CameraController* cc = CameraController::instance.get())
        if (Camera* cam = cc->cam.get())
            if (auto* anim = cam->object().get<Animator>()) anim->setEnabled(true);
    if (!isBoss) advanceProgress();
    youWin();
    // With the box off, walking over it again cannot win the level twice.
    if (auto* box = object().get<BoxCollider2D>()) box->setEnabled(false);
}

void FinishingDoorScript::advanceProgress() {
    const std::string& scene = world().sceneName();
    int n = 0;
    // The min keeps the start inside names shorter than five characters. "Level12" leaves "12" to
    // parse, while "Level12b" stops at the "b" and fails the end check below.
    const char* first = scene.data() + std::min<size_t>(kNameDigitsFrom, scene.size());
    auto [end, ec] = std::from_chars(first, scene.data() + scene.size(), n);
    if (ec != std::errc{} || end != scene.data() + scene.size()) return;  // not a numbered level: no progress
    Prefs& p = prefs();
    const int comp = p.getInt(keys::LevelComp);
    // Only the level equal to the stored number moves progress: with 7 stored, finishing Level7
    // stores 8 and unlocks level 8, while replaying Level3 changes nothing.
    if (n != comp || comp == keys::kLastLevel) return;
    // One block: a game killed between them must not leave "LevelComp" past a level still locked.
    p.writeTogether([&p, comp, n] {
        p.setInt(keys::LevelComp, comp + 1);
        p.setInt(levelKey(n + 1), 1);
        for (auto u : kBossUnlocks)
            if (p.getInt(levelKey(u.level)) == 1) p.setInt(bossLevelKey(u.boss), 1);
    });
}

// The member Player hides the class of that name here, so the component lookup has to spell out
// ff::Player.
void FinishingDoorScript::youWin() {
    show(VictoryText, true);
    if (Object* o = Player.get())
        if (auto* pl = o->get<ff::Player>()) {
            pl->isMove = true;
            if (Animator* a = pl->_playerAnimator.get()) {
                a->setTrigger("SetIdle");
                a->setBool("IsIdle", true);
            }
            show(pl->PlayerCanvas, false);
        }
    SoundManager::play(8);
    startRoutine(delayforPanel());
}

Routine FinishingDoorScript::delayforPanel() {
    co_await wait(kPanelDelay);
    if (EnemyCountManager* count = EnemyCountManager::instance.get())
        for (const Ref<EnemyAI_Movement>& e : count->_EnemiesList)
            if (EnemyAI_Movement* enemy = e.get()) enemy->object().setActive(false);
    SoundManager::play(4);
    show(winPanel, true);
}

}  // namespace ff
