// The player template's particle effects and sounds.
#include <string>
#include <vector>

#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "content/PlayerTemplateParts.h"
#include "platform/audio.h"
#include "player/PlayerSoundsManager.h"

namespace ff::player_parts {

// The emitters hang from the root, not from the model, so the model's 1.4 scale does not stretch
// their offsets. Heights count from the feet: y = 1 is about the middle of the 1.9-unit body box.
// The struct handed back holds plain pointers to components in the world and owns none of them.
Effects buildEffects(World& w, Object& root) {
    Effects e;
    Transform* rt = &root.transform();
    e.dust =
        &build::particles(w, "GroundHit", rt, {0, 0.05f, 0}, "fx/dust", {0.85f, 0.8f, 0.7f, 0.9f}, 10, 2.5f, 0.45f);
    e.dust->gravity = -1.0f;
    e.smokeTrail = &build::particles(w, "SmokeTrail", rt, {-0.3f, 0.3f, 0}, "fx/smoke", {1, 1, 1, 0.5f}, 0, 0.6f, 0.5f);
    // The builder gets 0 here, where the one-shot bursts pass 10 to 40; rate and loop make this a
    // steady stream instead.
    e.smokeTrail->rate = 18;
    e.smokeTrail->loop = true;
    e.explode = &build::particles(w, "PlayerExplode", rt, {0, 1, 0}, "fx/spark", {1, 0.5f, 0.1f, 1}, 40, 7, 0.8f);
    e.swordAchieve = &build::particles(w, "SwordAchieve", rt, {0, 1, 0}, "fx/spark", {1, 0.9f, 0.3f, 1}, 24, 4, 0.6f);
    e.skinAchieve = &build::particles(w, "PlayerAchieve", rt, {0, 1, 0}, "fx/spark", {0.4f, 0.9f, 1, 1}, 30, 4, 0.7f);
    e.blood =
        &build::particles(w, "PlayerBlood", rt, {0, 1.1f, 0}, "fx/blood", {0.8f, 0.05f, 0.05f, 1}, 16, 3.5f, 0.5f);
    e.blood->gravity = -9.0f;
    e.heal = &build::particles(w, "HealPart", rt, {0, 1, 0}, "fx/sparkle", {0.5f, 1, 0.55f, 1}, 26, 2.5f, 0.9f);
    // Movement: small puffs at the feet while running, a wide burst on landing, streaks through a dash.
    e.runDust =
        &build::particles(w, "RunDust", rt, {-0.2f, 0.2f, 0}, "fx/dust", {0.9f, 0.85f, 0.75f, 0.8f}, 0, 0.8f, 0.4f);
    e.runDust->rate = 12;
    e.runDust->loop = true;
    e.runDust->size = 0.7f;
    e.runDust->gravity = -1.5f;
    // One step above the rig's order of 10, and level with the sword, gun and bow in the hand.
    e.runDust->sortingOrder = 11;  // over the grass at the feet
    e.landDust =
        &build::particles(w, "LandDust", rt, {0, 0.2f, 0}, "fx/dust", {0.9f, 0.85f, 0.75f, 0.95f}, 14, 3.2f, 0.45f);
    e.landDust->size = 0.8f;
    e.landDust->gravity = -2.0f;
    e.landDust->sortingOrder = 11;
    e.dashTrail =
        &build::particles(w, "DashTrail", rt, {0, 1.3f, 0}, "fx/dash_streak", {0.85f, 0.93f, 1, 0.9f}, 2, 0.3f, 0.3f);
    e.dashTrail->rate = 50;
    e.dashTrail->loop = true;
    e.dashTrail->size = 1.6f;
    e.dashTrail->sortingOrder = 4;  // behind the fighter
    return e;
}

// The source is added before the manager, which keeps a reference to it.
PlayerSoundsManager& buildSounds(Object& root) {
    auto& source = root.add<AudioSource>();
    auto& sounds = root.add<PlayerSoundsManager>();
    sounds.sound = Ref<AudioSource>(source);
    // Keeps the catalogue's order: the name at index 2 becomes the clip at index 2, so reordering
    // a catalogue changes which sound an index means. An empty list gives an empty vector.
    auto clips = [](const std::vector<std::string>& names) {
        std::vector<AudioClip> out;
        for (auto& n : names) out.push_back(AudioClip{n});
        return out;
    };
    sounds._clips = clips(playerClipNames());
    sounds.punchClips = clips(punchClipNames());
    sounds.swordClips = clips(swordClipNames());
    return sounds;
}

}  // namespace ff::player_parts
