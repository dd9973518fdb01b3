// The clip recipes, one function per clip, listed by the table in content/ClipRecipes.cpp.
#pragma once

#include "platform/synth.h"

namespace ff::synth {

// Clip recipes (content/ClipRecipesEffects.cpp, ClipRecipesFighters.cpp, ClipRecipesMusic.cpp): each renders exactly
// `seconds` of audio. A music loop's length is set by its tempo and bars; the clip table states the same.
namespace recipes {
Pcm levelStart(double s);
Pcm nextLevel(double s);
Pcm uiClick(double s);
Pcm lose(double s);
Pcm victory(double s);
Pcm checkpoint(double s);
Pcm coin(double s);
Pcm coinThrow(double s);
Pcm door(double s);
Pcm itemGranted(double s);
Pcm pickup(double s);
Pcm chestOpen(double s);
Pcm heart(double s);
Pcm levelText(double s);
Pcm explosion(double s);
Pcm jump(double s);
Pcm land(double s);
Pcm gunShot(double s);
Pcm playerDeath(double s);
Pcm hurt(double s);
Pcm step(double s);
Pcm bowRelease(double s);
Pcm punch(double s);
Pcm kick(double s);
Pcm kick2(double s);
Pcm swordSwing1(double s);
Pcm swordSwing2(double s);
Pcm swordSwing3(double s);
Pcm enemyDeath(double s);
Pcm enemyHit(double s);
Pcm arrowHit(double s);
Pcm laserLoop(double s);
Pcm musicMenu(double s);
Pcm musicLevel(double s);
Pcm musicBoss(double s);
}  // namespace recipes

}  // namespace ff::synth
