/*
 * Polls the two end panels and freezes the figures of the first one found open; the summary then
 * uses those, or live figures while no panel has opened.
 */
#include "bot/LevelOutcome.h"

#include <cstdio>

#include "level/EnemyCountManager.h"
#include "level/WinOrLoseScript.h"

namespace ff {

namespace {
constexpr int kBalancePerCoin = 10;  // an end panel credits 10 coins of the balance per coin picked up
}

bool LevelOutcome::watch(World& world) {
    if (ended()) return true;
    // WinPanel is looked up first, so a win is recorded if both are open in the same frame.
    for (const char* panel : {"WinPanel", "LosePanel"}) {
        Object* o = world.find(panel);
        if (!o || !o->activeInHierarchy()) continue;
        // A non-empty result_ is what makes ended() true and stops later calls from overwriting
        // the figures.
        result_ = panel[0] == 'W' ? "win" : "loss";
        scene_ = world.sceneName();
        seconds_ = world.time();
        // Integer division drops the remainder: 125 gives 12. Without the script, coins_ stays 0.
        if (auto* script = o->get<WinOrLoseScript>()) coins_ = script->coin / kBalancePerCoin;
        if (EnemyCountManager* count = EnemyCountManager::instance.get()) {
            kills_ = count->KilledEnemies;
            enemies_ = count->totalEnemies;
        }
        return true;
    }
    return false;
}

std::string LevelOutcome::line(World& world, long frames) const {
    std::string scene = scene_, result = result_;
    double seconds = seconds_;
    int kills = kills_, enemies = enemies_, coins = coins_;
    if (!ended()) {
        scene = world.sceneName();
        result = "unfinished";
        seconds = world.time();
        // This counter is used undivided, unlike the panel's figure.
        coins = WinOrLoseScript::CoinsCollector;
        if (EnemyCountManager* count = EnemyCountManager::instance.get()) {
            kills = count->KilledEnemies;
            enemies = count->totalEnemies;
        }
    }
    char buf[256];
    // Longer text is cut to 255 characters.
    std::snprintf(buf, sizeof buf, "level %s: %s, %.2f s, kills %d/%d, coins %d, frames %ld", scene.c_str(),
                  result.c_str(), seconds, kills, enemies, coins, frames);
    return buf;
}

}  // namespace ff
