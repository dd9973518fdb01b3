/*
 * Runs the banner as one timed coroutine. The picture is settled before the first wait, then each
 * stage shows its object and plays the banner sound.
 */
#include "level/ReadyFightText.h"

#include <charconv>
#include <string>

#include "menus/SoundManager.h"

namespace ff {

namespace {
constexpr size_t kNumberFrom = 5;  // "Level" + number
constexpr int kBannerSound = 13;

void show(const Ref<Object>& o, bool on) {
    if (Object* obj = o.get()) obj->setActive(on);
}
}  // namespace

Routine ReadyFightText::banner() {
    Sprite picture = bossText;
    if (!isbossLevel) {
        const std::string& scene = world().sceneName();
        int n = -1;
        // "Level12" is parsed from index 5 and gives 12. With no digits there, from_chars leaves n
        // at -1, so the picture ends up empty.
        if (scene.size() > kNumberFrom) std::from_chars(scene.data() + kNumberFrom, scene.data() + scene.size(), n);
        // A scene without a number in range shows no picture rather than reading past the array.
        picture = n >= 0 && static_cast<size_t>(n) < levelText.size() ? levelText[static_cast<size_t>(n)] : Sprite{};
    }
    if (ParticleSystem* s = spark.get()) s->play();
    show(text1, true);
    if (Object* t = text1.get())
        if (auto* img = t->get<Image>()) img->sprite = picture;
    SoundManager::play(kBannerSound);
    co_await wait(0.4f);
    show(text1, false);
    co_await wait(0.3f);
    if (ParticleSystem* s = spark.get()) s->play();
    show(text2, true);
    SoundManager::play(kBannerSound);
    co_await wait(0.6f);
    if (isbossLevel) show(bosshealthbar, true);
    // Comes last, after the health bar is shown, because this object carries the routine itself.
    object().setActive(false);
}

}  // namespace ff
