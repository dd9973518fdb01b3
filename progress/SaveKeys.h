// Every key of the saved game state, in one place: its name, its type and its value when absent.
// Behaviours name keys through these constants, never through their own string literals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ff {

class Prefs;

namespace keys {
inline constexpr std::string_view First = "First";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view LevelComp = "LevelComp";
inline constexpr std::string_view SelectedSkin = "SelectedSkin";
inline constexpr std::string_view UpdCoin = "UpdCoin";
inline constexpr std::string_view HpObtain = "HpObtain";
inline constexpr std::string_view AtkObtain = "AtkObtain";
inline constexpr std::string_view SkillLevel = "SkillLevel";
inline constexpr std::string_view Filler = "Filler";
inline constexpr std::string_view FirstMainMenu = "FirstMainMenu";
inline constexpr std::string_view FirstLevelSelection = "FirstLevelSelection";
inline constexpr std::string_view FirstGame = "FirstGame";
inline constexpr std::string_view FirstHealth = "FirstHealth";
inline constexpr std::string_view UpTutorial = "UpTutorial";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view Rateus = "Rateus";
inline constexpr std::string_view PP = "PP";
inline constexpr std::string_view B = "B";
inline constexpr std::string_view AdsStop = "AdsStop";
inline constexpr std::string_view AdmobCount = "AdmobCount";
inline constexpr std::string_view Audio = "Audio";
inline constexpr std::string_view AppOpenFirstTime = "AppOpenFirstTime";
// 1: no hit flash, hit-stop, impact shake or hit sparks (an accessibility choice).
inline constexpr std::string_view ReduceEffects = "ReduceEffects";

// Prefixes of the numbered keys: prefix + decimal number, no leading zeros ("Level8", "Skin0").
inline constexpr std::string_view LevelPrefix = "Level";
inline constexpr std::string_view BossLevelPrefix = "BossLevel";
inline constexpr std::string_view SkinPrefix = "Skin";

// Ranges of the numbers.
inline constexpr int kFirstLevel = 1, kLastLevel = 27;
inline constexpr int kFirstBossLevel = 1, kLastBossLevel = 4;
inline constexpr int kFirstSkin = 0;  // skins are numbered 0 upward; the catalogue sets how many
}  // namespace keys

enum class SaveType { Int, Float };

// One key, or one numbered family of keys (then name is the prefix and numbered is true).
struct SaveKey {
    std::string_view name;
    SaveType type = SaveType::Int;
    int32_t absentInt = 0;  // what a read of a never-written int key gives ("Audio": 1)
    bool numbered = false;
    int firstNumber = 0, lastNumber = 0;  // numbered only; lastNumber -1 = no upper bound
};

inline constexpr std::array<SaveKey, 28> kSaveKeys{{
    {keys::First},
    {keys::Coin},
    {keys::LevelComp},
    {keys::LevelPrefix, SaveType::Int, 0, true, keys::kFirstLevel, keys::kLastLevel},
    {keys::BossLevelPrefix, SaveType::Int, 0, true, keys::kFirstBossLevel, keys::kLastBossLevel},
    {keys::SkinPrefix, SaveType::Int, 0, true, keys::kFirstSkin, -1},
    {keys::SelectedSkin},
    {keys::UpdCoin},
    {keys::HpObtain},
    {keys::AtkObtain},
    {keys::SkillLevel},
    {keys::Filler, SaveType::Float},
    {keys::FirstMainMenu},
    {keys::FirstLevelSelection},
    {keys::FirstGame},
    {keys::FirstHealth},
    {keys::UpTutorial},
    {keys::Sound},
    {keys::Music},
    {keys::Vibrate},
    {keys::Rateus},
    {keys::PP},
    {keys::B},
    {keys::AdsStop},
    {keys::AdmobCount},
    {keys::Audio, SaveType::Int, 1},
    {keys::AppOpenFirstTime},
    {keys::ReduceEffects},
}};

// "Level" + n, n = 1..27; "BossLevel" + n, n = 1..4; "Skin" + n, n = 0 upward.
std::string levelKey(int n);
std::string bossLevelKey(int n);
std::string skinKey(int n);

// The table row for a key name (exact, case-sensitive), numbered families included ("Level12" gives
// the "Level" row); empty for names the game never uses ("Level0", "Level08", "coin", "LevelX").
// Used to check --set KEY=VALUE before it writes anything.
std::optional<SaveKey> findSaveKey(std::string_view name);
inline bool isSaveKey(std::string_view name) { return findSaveKey(name).has_value(); }

// The main menu's first-run step: when "First" reads 0, writes "First" 1, "Coin" 500, "LevelComp" 1,
// "Level1" 1, "Skin0" 1, "UpdCoin" 25, "HpObtain" 200, "AtkObtain" 25, "SkillLevel" 1, in that order
// and as one writeTogether block; otherwise writes nothing.
void runFirstRunInitialisation(Prefs& store);

}  // namespace ff
