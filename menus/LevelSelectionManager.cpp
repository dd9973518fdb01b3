/*
 * Fills a grid of level buttons from saved unlock flags. onEnable first writes each caption, then
 * one of the two layouts sets the sprites and click handlers. The layouts read the level number
 * back from the caption, so the captions must be written first. The handlers carry that number on
 * to levelsel, BossLevel or BossLevelLocked, which load a scene or open the pop-up.
 */
#include "menus/LevelSelectionManager.h"

#include <charconv>
#include <string>

#include "analytics/AMAnalytics.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kStartClip = 0;
constexpr int kClickClip = 2;

// Relies on the caption being child 0; a button without children, or whose first child has no
// Text, yields nullptr.
Text* numberText(Object& button) {
    Transform& t = button.transform();
    return t.childCount() > 0 ? t.child(0)->object().get<Text>() : nullptr;
}

// The number the button shows, read back from its text; 0 when it is not a number.
int shownNumber(Object& button) {
    Text* t = numberText(button);
    if (!t) return 0;
    int n = 0;
    // The whole text must be consumed: "12" gives 12, while "12a" or an empty caption gives 0.
    auto [end, err] = std::from_chars(t->text.data(), t->text.data() + t->text.size(), n);
    return err == std::errc() && end == t->text.data() + t->text.size() ? n : 0;
}

void setImage(Object& button, const Sprite& s) {
    if (Image* img = button.get<Image>()) img->sprite = s;
}
}  // namespace

void LevelSelectionManager::onEnable() {
    for (size_t k = 0; k < levelsBtn.size(); ++k)
        if (Object* b = levelsBtn[k].get())
            if (Text* t = numberText(*b)) t->text = std::to_string(k + 1);
    if (isBoss)
        layOutBosses();
    else
        layOutLevels();
}

void LevelSelectionManager::layOutLevels() {
    Prefs& store = prefs();
    Ref<LevelSelectionManager> self(this);
    for (size_t k = 0; k < levelsBtn.size(); ++k) {
        Object* b = levelsBtn[k].get();
        if (!b) continue;
        Button* button = b->get<Button>();
        const int n = static_cast<int>(k) + 1;
        if (store.getInt(levelKey(n)) == 1) {
            if (button) {
                button->setEnabled(true);
                int num = shownNumber(*b);
                // Captures a Ref and tests it on the click, so the handler does nothing once the
                // panel is gone. The number is copied, as the loop's variables do not outlive the
                // layout.
                button->onClick = [self, num] {
                    if (self) self->levelsel(num);
                };
            }
            setImage(*b, btnSprite[2]);
        } else {
            if (button) button->setEnabled(false);
            setImage(*b, btnSprite[0]);
        }
        // LevelComp 3 gives index 2. The mark is painted again on each pass, so when pass 2 gives
        // that button its locked or unlocked sprite, this puts the current one back. Only the
        // picture changes; whether the button is enabled still follows its own flag.
        const int current = store.getInt(keys::LevelComp) - 1;
        if (current >= 0 && current < static_cast<int>(levelsBtn.size()))
            if (Object* cur = levelsBtn[static_cast<size_t>(current)].get()) setImage(*cur, btnSprite[1]);
        // The flag is saved on the first pass that gets here, so the remaining buttons do not
        // report the event again.
        if (store.getInt(keys::FirstLevelSelection) == 0) {
            store.setInt(keys::FirstLevelSelection, 1);
            if (AMAnalytics::inst) AMAnalytics::inst->ReportEvent("FirstTimeEvent", "LevelSelection");
        }
    }
}

void LevelSelectionManager::layOutBosses() {
    Prefs& store = prefs();
    Ref<LevelSelectionManager> self(this);
    for (size_t k = 0; k < levelsBtn.size(); ++k) {
        Object* b = levelsBtn[k].get();
        if (!b) continue;
        Button* button = b->get<Button>();
        const int n = static_cast<int>(k) + 1;
        const int num = shownNumber(*b);
        const bool open = store.getInt(bossLevelKey(n)) == 1;
        if (button) {
            // Enabled in both states, because a locked boss must still take the click that
            // explains how to open it.
            button->setEnabled(true);
            if (open)
                button->onClick = [self, num] {
                    if (self) self->BossLevel(num);
                };
            else
                button->onClick = [self, num] {
                    if (self) self->BossLevelLocked(num);
                };
        }
        setImage(*b, btnSprite[open ? 2 : 0]);
        if (!open) log::message("BossLevelLocked " + std::to_string(num));
    }
}

void LevelSelectionManager::levelsel(int num) {
    log::message(std::to_string(num));
    world().loadScene(std::string(keys::LevelPrefix) + std::to_string(num));
    SoundManager::play(kStartClip);
}

void LevelSelectionManager::BossLevel(int num) {
    world().loadScene(std::string(keys::BossLevelPrefix) + std::to_string(num));
    SoundManager::play(kStartClip);
}

void LevelSelectionManager::BossLevelLocked(int num) {
    if (showBosslevelPopup) showBosslevelPopup->setActive(true);
    // Boss 2 reads entry 1, which is 12 by default. A number outside the list, such as the 0 of an
    // unreadable caption, leaves the old text in place.
    if (_lockedText && num >= 1 && num <= static_cast<int>(openLevelnum.size()))
        _lockedText->text = "先解锁关卡 " + std::to_string(openLevelnum[static_cast<size_t>(num - 1)]);
    SoundManager::play(kStartClip);
}

void LevelSelectionManager::playClickSound() { SoundManager::play(kClickClip); }

}  // namespace ff
