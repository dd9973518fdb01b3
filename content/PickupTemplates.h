// Templates of the things a level holds for the player (World::instantiate by name):
//   "SwordPickup", "BowPickup", "GunPickup", "HeartPickup", "CharacterPickup"
//        the picture (positioned by its centre) with its trigger as child 0 (tags "SwordPick",
//        "ArrowPick", "GunPick", "HeartPick", "GetPlayer") and a video badge; offered for a video unless
//        made free (placePickup); the character pickup shows skin kCharacterPickupSkin
//   "Chest"  positioned by its bottom centre; opens at the player's touch and throws its coins (its
//            "CoinsEmitter" child, a CoinsEmitterSystem of kChestCoins)
// placeHeartDrops makes the level's heart dropper (ForSpawnHearts, object "HeartDrops").
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/scene.h"

namespace ff {

class ForSpawnHearts;

void registerPickupTemplates();

inline constexpr int kCharacterPickupSkin = 3;
inline constexpr int kChestCoins = 5;         // a chest's burst; a map's Chest may give another count
inline constexpr float kPickupHeight = 0.9f;  // a pickup's centre above the ground it floats over

// Instantiates a pickup template floating over the ground point `at` and sets whether it is free
// (before its trigger starts).
Object* placePickup(World& w, std::string_view templateName, Vec2 at, bool free);
// The level's heart dropper with one drop point per ground point, at a pickup's height over it.
Object& placeHeartDrops(World& w, std::initializer_list<Vec2> points);
// One more drop point for a heart dropper.
void addHeartDrop(World& w, ForSpawnHearts& drops, Vec2 ground);

}  // namespace ff
