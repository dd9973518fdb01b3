#include "progress/SaveKeys.h"

#include <limits>

#include "platform/prefs.h"

namespace ff {

std::string levelKey(int n) { return std::string(keys::LevelPrefix) + std::to_string(n); }
std::string bossLevelKey(int n) { return std::string(keys::BossLevelPrefix) + std::to_string(n); }
std::string skinKey(int n) { return std::string(keys::SkinPrefix) + std::to_string(n); }

namespace {
// The number after a prefix: decimal digits only, no sign, no leading zero except "0" itself.
std::optional<int> parseNumber(std::string_view digits) {
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(v);
}
}  // namespace

std::optional<SaveKey> findSaveKey(std::string_view name) {
    for (const SaveKey& k : kSaveKeys) {
        if (!k.numbered) {
            if (name == k.name) return k;
            continue;
        }
        // "LevelComp" also starts with "Level"; the digits-only rule keeps it out of the family.
        if (!name.starts_with(k.name)) continue;
        std::optional<int> n = parseNumber(name.substr(k.name.size()));
        if (n && *n >= k.firstNumber && (k.lastNumber < 0 || *n <= k.lastNumber)) return k;
    }
    return std::nullopt;
}

void runFirstRunInitialisation(Prefs& store) {
    if (store.getInt(keys::First) != 0) return;
    // One block: a start killed half way must not leave "First" set over a save with no coins or health.
    store.writeTogether([&store] {
        store.setInt(keys::First, 1);
        store.setInt(keys::Coin, 500);
        store.setInt(keys::LevelComp, 1);
        store.setInt(levelKey(1), 1);
        store.setInt(skinKey(0), 1);
        store.setInt(keys::UpdCoin, 25);
        store.setInt(keys::HpObtain, 200);
        store.setInt(keys::AtkObtain, 25);
        store.setInt(keys::SkillLevel, 1);
    });
}

}  // namespace ff
