// The clip table: name, length, description and recipe of every clip the game plays.
#include "content/ClipRecipes.h"

#include <iterator>

#include "content/ClipRecipesParts.h"

namespace ff {

namespace {

namespace r = synth::recipes;

// Music lengths are whole bars at the song's tempo: 8 bars of 4 beats.
constexpr double bars8(double bpm) { return 32 * 60.0 / bpm; }

// One line per clip; the order is the order of synthClipNames() and of the list in ClipRecipes.h.
const ClipRecipe kClips[] = {
    {"level_start", 0.9, "bright rising fanfare: a level is started from the menus", r::levelStart},
    {"next_level", 0.45, "two quick rising chimes: the next-level button", r::nextLevel},
    {"ui_click", 0.06, "short wooden tick: an interface button", r::uiClick},
    {"lose", 1.4, "slow falling minor phrase: the defeat panel, a skill-bar step", r::lose},
    {"victory", 1.6, "major arpeggio and held chord: the win panel, a skill level-up", r::victory},
    {"checkpoint", 0.9, "two bell strikes a fifth apart: a checkpoint is reached", r::checkpoint},
    {"coin", 0.35, "two-step square blip: a coin is collected", r::coin},
    {"coin_throw", 0.22, "bright metallic tink: a coin is thrown out of an emitter", r::coinThrow},
    {"door", 1.0, "low whoosh into a heavy thud: the exit door is passed", r::door},
    {"item_granted", 0.7, "fast rising sparkle: an item is granted", r::itemGranted},
    {"pickup", 0.25, "soft bubbly pop: a pickup is touched", r::pickup},
    {"chest_open", 1.1, "wooden creak, then a shimmer: a chest is opened", r::chestOpen},
    {"heart", 0.8, "warm rising two notes: a heart or revive reward", r::heart},
    {"level_text", 1.3, "swoosh into a deep gong-like hit: the level's start text", r::levelText},
    {"explosion", 1.6, "noise blast and falling sub thump: the exploding enemy", r::explosion},
    {"jump", 0.3, "airy upward sweep: a jump or air jump", r::jump},
    {"land", 0.22, "low soft thud: landing", r::land},
    {"gun_shot", 0.5, "sharp crack and short boom: the gun fires", r::gunShot},
    {"player_death", 1.3, "falling, fading groan tone: the player dies", r::playerDeath},
    {"hurt", 0.28, "short buzzy grunt: the player is hurt", r::hurt},
    {"step", 0.08, "tiny muffled tick: a running step", r::step},
    {"bow_release", 0.45, "plucked string and whoosh: a bow shot", r::bowRelease},
    {"punch", 0.3, "quick whoosh and fist smack: the punch (and the dash)", r::punch},
    {"kick", 0.4, "longer whoosh and heavy thump: the first kick", r::kick},
    {"kick2", 0.5, "double whoosh and crack: the second kick", r::kick2},
    {"sword_swing1", 0.3, "light metallic swish: the first sword swing", r::swordSwing1},
    {"sword_swing2", 0.42, "lower, longer swish with ring: the second sword swing", r::swordSwing2},
    {"sword_swing3", 0.6, "heavy swish and clang: the third sword swing", r::swordSwing3},
    {"enemy_death", 1.0, "low falling growl: an enemy dies", r::enemyDeath},
    {"enemy_hit", 0.25, "meaty thwack: an enemy takes a melee hit", r::enemyHit},
    {"arrow_hit", 0.3, "woody thunk: an arrow strikes an enemy", r::arrowHit},
    {"laser_loop", 1.0, "buzzing beam hum (loop): the laser beam is on", r::laserLoop},
    {"music_menu", bars8(120), "calm C major loop: menus", r::musicMenu},
    {"music_level", bars8(126), "driving A minor loop: levels", r::musicLevel},
    {"music_boss", bars8(140), "tense D minor loop: boss levels", r::musicBoss},
};

}  // namespace

// The table has static storage, so its address stays valid for the whole run, and std::size keeps
// the count right when rows are added. A row's length must suit its recipe, since recipes place
// notes at fixed times and let the last ones fill what remains: levelStart begins its chord at
// 0.28 s and holds it for s - 0.28, which is 0.62 s at the listed 0.9 s. Music lengths come from
// 32 beats at the tempo: 120 BPM gives 16 s, 126 about 15.24 s and 140 about 13.71 s, so changing
// a tempo here must go with the same change in the song's recipe.
void registerClipRecipes() { installClipRecipes(kClips, std::size(kClips)); }

}  // namespace ff
