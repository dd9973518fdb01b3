/*
 * Lists the skins, previews the tapped one and unlocks skins through the coin or video button.
 * Enabling the panel refreshes the coin text, badges and click handlers. A tap goes to
 * skinSelection, which saves an owned skin as the choice or records a priced, unowned one in
 * BuyPrice and getNum. Both unlock buttons act on that recorded offer and then select the skin.
 */
#include "menus/SelectionPanelScript.h"

#include <string>

#include "ads/BigBanner.h"
#include "menus/SoundManager.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kClickClip = 2;

Object* childOf(Object& o, int i) {
    Transform& t = o.transform();
    return i < t.childCount() ? &t.child(i)->object() : nullptr;
}
void show(Object* o, bool on) {
    if (o) o->setActive(on);
}
bool owned(int skin) { return prefs().getInt(skinKey(skin)) == 1; }
}  // namespace

void SelectionPanelScript::onEnable() {
    if (coinText) coinText->text = std::to_string(prefs().getInt(keys::Coin));
    checkSkins();
    PlayerSels = 0;
    if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerShow();
}

void SelectionPanelScript::checkSkins() {
    selImage.clear();
    Ref<SelectionPanelScript> self(this);
    for (size_t a = 0; a < skinSelBtn.size(); ++a) {
        Button* b = skinSelBtn[a].get();
        if (!b) {
            // An empty entry keeps the marks in step with the skin numbers: with button 1 unset,
            // skin 2's mark is still at index 2.
            selImage.emplace_back();
            continue;
        }
        Object& o = b->object();
        // A tap reports the button's place among its siblings, while icon and ownership go by the
        // list index a, so the two orders must agree.
        const int num = o.transform().siblingIndex();
        // The handler tests its Ref before the call, so a tap does nothing once the panel is gone.
        b->onClick = [self, num] {
            if (self) self->skinSelection(num);
        };
        if (Object* frame = childOf(o, 2))
            if (Object* icon = childOf(*frame, 0))
                if (Image* img = icon->get<Image>(); img && a < skinSpr.size()) img->sprite = skinSpr[a];
        Object* mark = childOf(o, 0);
        selImage.emplace_back(mark);
        show(mark, false);
        const bool mine = owned(static_cast<int>(a));
        show(childOf(o, 1), !mine);
        show(childOf(o, 3), !mine);
    }
}

// Clears every mark before setting one; a number out of range leaves none set.
void SelectionPanelScript::markOnly(int num) {
    for (auto& m : selImage) show(m.get(), false);
    if (num >= 0 && num < static_cast<int>(selImage.size())) show(selImage[static_cast<size_t>(num)].get(), true);
}

void SelectionPanelScript::skinSelection(int num) {
    // The old offer is hidden first, so an owned skin, or one without a price, shows no unlock
    // buttons.
    show(CoinsGb.get(), false);
    show(watchVideoGb.get(), false);
    if (owned(num)) {
        markOnly(num);
        prefs().setInt(keys::SelectedSkin, num);
    } else if (num >= 0 && num < static_cast<int>(prices.size())) {
        show(CoinsGb.get(), true);
        show(watchVideoGb.get(), true);
        const int price = prices[static_cast<size_t>(num)];
        if (Object* gb = CoinsGb.get())
            if (Object* label = childOf(*gb, 0))
                if (Text* t = label->get<Text>()) t->text = std::to_string(price);
        BuyPrice = price;
        getNum = num;
    }
    PlayerSels = num;
    if (Object* preview = Player.get()) {
        preview->setActive(false);  // re-enabling makes its ChangeSelectionChr wear skin num
        preview->setActive(true);
    }
}

void SelectionPanelScript::unlockOffered() {
    show(CoinsGb.get(), false);
    show(watchVideoGb.get(), false);
    prefs().setInt(skinKey(getNum), 1);
    // The key now reads 1, so this takes the owned path and saves the skin as the chosen one.
    skinSelection(getNum);
    checkSkins();
    // checkSkins hides all the marks while it refreshes the badges, so the chosen one is marked
    // again.
    markOnly(getNum);
}

void SelectionPanelScript::coinBtn() {
    SoundManager::play(kClickClip);
    const int balance = prefs().getInt(keys::Coin);
    // An exact balance is enough: with 500 coins and a price of 500 the purchase goes through and
    // leaves 0.
    if (balance < BuyPrice) return;
    unlockOffered();
    prefs().setInt(keys::Coin, balance - BuyPrice);
    if (coinText) coinText->text = std::to_string(balance - BuyPrice);
}

void SelectionPanelScript::OnWatchVideo() {
    SoundManager::play(kClickClip);
    unlockOffered();
}

void SelectionPanelScript::playClickSound() { SoundManager::play(kClickClip); }

void SelectionPanelScript::crossbigban() {
    if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerHide();
}

}  // namespace ff
