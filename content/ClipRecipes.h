// The game's sounds: what each clip sounds like, as recipes the engine's synthesiser renders at start-up
// (platform/synth.h); nothing is loaded from disk. Every clip is 16-bit PCM at 44100 Hz; effects are mono,
// music is stereo.
//
// Clips, by name:
//   Interface and game (the sound manager's numbered table, content/ClipCatalogue.h):
//     level_start   0  bright rising fanfare: a level is started from the menus
//     next_level    1  two quick rising chimes: the in-level next-level button
//     ui_click      2  short wooden tick: any interface button
//     lose          3  slow falling minor phrase: defeat panel (also a skill-bar step)
//     victory       4  major arpeggio and held chord: win panel (also a skill level-up)
//     checkpoint    5  two bell strikes, a fifth apart: a checkpoint is reached
//     coin          6  classic two-step square blip: a coin is collected
//     coin_throw    7  bright metallic tink: a coin is thrown out of an emitter
//     door          8  low whoosh into a heavy thud: the exit door is passed
//     item_granted  9  fast rising sparkle: an item is granted
//     pickup       10  soft bubbly pop, upward: a pickup is touched
//     chest_open   11  wooden creak, then a shimmer: a chest is opened
//     heart        12  warm rising two notes with vibrato: heart or revive reward
//     level_text   13  swoosh into a deep gong-like hit: the level's start text
//     explosion    14  noise blast with a falling sub thump: the exploding enemy
//   Fighters (the fighters' tables in content/ClipCatalogue.h):
//     jump           airy upward sweep                 land          low soft thud with dust
//     gun_shot       sharp crack and short boom        player_death  falling, fading groan tone
//     hurt           short buzzy grunt                 step          tiny muffled footstep tick
//     bow_release    plucked string and arrow whoosh   punch         quick whoosh and fist smack
//     kick           longer whoosh and heavy thump     kick2         spinning double whoosh and crack
//     sword_swing1   light metallic swish              sword_swing2  lower, longer swish with ring
//     sword_swing3   heavy overhead swish and clang    enemy_death   low falling growl
//     enemy_hit      meaty thwack                      arrow_hit     woody thunk
//   Loops (play with loop = true; the last sample runs into the first):
//     laser_loop     buzzing, wavering beam hum (1 s)
//     music_menu     calm C major loop, 120 BPM, 8 bars (16 s)
//     music_level    driving A minor loop, 126 BPM, 8 bars
//     music_boss     tense D minor loop, 140 BPM, 8 bars
#pragma once

namespace ff {

// Installs the clip table above into the synthesiser (called from registerContent(); again is harmless).
void registerClipRecipes();

}  // namespace ff
