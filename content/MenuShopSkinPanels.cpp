// The shop (skill upgrades) and the skin panel with its preview figure.
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/MenuPanels.h"
#include "content/SkinCatalogue.h"
#include "content/UpgradePanel.h"
#include "menus/ChangeSelectionChr.h"
#include "menus/SelectionPanelScript.h"
#include "menus/SoundManager.h"
#include "platform/render.h"
#include "progress/ShopScript.h"

namespace ff::menu {

namespace {
// Indexed by skin number, in the same order as the icons "ui/skin_icon_<n>". The lookup takes n %
// 8, so the count here and that divisor must change together; skin 8 would show the title of skin
// 0 again.
constexpr const char* kSkinTitles[] = {"新手", "暗影", "摔角手", "机甲", "朋克", "武僧", "烈焰", "冰霜"};

// A skin card. Children in the order the panel reads them: 0 the selection mark, 1 the lock badge,
// 2 the icon frame (its child 0 the icon), 3 the price tag; then the skin's name.
Button& skinCard(World& w, int n, Transform* grid, Vec2 at, int price) {
    const Vec2 size{150, 184};
    const std::string name = "Skin" + std::to_string(n) + "Btn";
    Object& card = build::button(w, name, grid, {0.5f, 0.5f}, at, size, "ui/skin_card", {});
    build::panel(w, name + "Mark", &card.transform(), {0.5f, 0.5f}, {}, size, "ui/skin_card_selected");
    build::panel(w, name + "Lock", &card.transform(), {1, 1}, {-14, -14}, {48, 48}, "ui/lock");
    // Built without a picture name: it serves as the parent that puts the icon one level down,
    // where the panel looks for it.
    Object& frame = build::panel(w, name + "IconFrame", &card.transform(), {0.5f, 1}, {0, -66}, {112, 112});
    build::panel(w, name + "Icon", &frame.transform(), {0.5f, 0.5f}, {}, {108, 108},
                 "ui/skin_icon_" + std::to_string(n));
    Object& tag = build::panel(w, name + "Price", &card.transform(), {0.5f, 0}, {0, 70}, {124, 38}, "ui/counter_bg");
    build::panel(w, name + "PriceCoin", &tag.transform(), {0, 0.5f}, {20, 0}, {30, 30}, "ui/coin_icon");
    build::text(w, name + "PriceText", &tag.transform(), {0.5f, 0.5f}, {14, 0}, {80, 32}, std::to_string(price), 24,
                kWhite);
    build::text(w, name + "Title", &card.transform(), {0.5f, 0}, {0, 30}, {136, 32}, kSkinTitles[n % 8], 24, kWhite);
    // The card is handed back as its Button, which the panel's list of skin buttons holds;
    // build::button has put that component on the object, so the result is dereferenced unchecked.
    return *card.get<Button>();
}
}  // namespace

// The panel is modal()'s frame with the shop script on its root and the upgrade rows in its body.
// The script and the rows receive the same balance text, so both work on the one number the menu
// shows.
Modal buildShopPanel(World& w, Transform* parent, Ref<Text> balance) {
    Modal m = modal(w, "ShopPanel", parent, {980, 600}, "升级");
    auto& shop = m.root->add<ShopScript>();
    shop._mainCointext = balance;
    Ref<ShopScript> s(shop);
    if (Button* close = m.close->get<Button>()) {
        // modal()'s own handler is copied before it is replaced, because it is what plays the
        // click and hides the root. The new handler calls cross() first and the copy last; without
        // the copy the panel would stay open.
        auto hide = close->onClick;
        close->onClick = [s, hide] {
            if (s) s->cross();
            hide();
        };
    }
    Object& body = build::panel(w, "ShopBody", &m.frame->transform(), {0.5f, 0.5f}, {0, -50}, {900, 440});
    buildUpgradePanel(w, &body.transform(), {.balance = balance, .ischeckMenu = true});
    return m;
}

// The selection script goes on the root first, and the builder then fills its lists and handles as
// the widgets appear. Handlers reach it through the checked handle s. The order matters in one
// place: prices have to be set before the cards are made.
Modal buildSkinPanel(World& w, Transform* parent, Ref<Text> balance) {
    Modal m = modal(w, "SkinPanel", parent, {1160, 620}, "皮肤");
    auto& sel = m.root->add<SelectionPanelScript>();
    // The skin-unlock offer sits beside the panel it grants through (its OnWatchVideo).
    auto& offer = m.root->add<RewardedVideoAdCaller>();
    offer.isChrUnlock = true;
    Ref<SelectionPanelScript> s(sel);
    if (Button* close = m.close->get<Button>()) {
        auto hide = close->onClick;
        close->onClick = [s, hide] {
            if (s) s->crossbigban();
            hide();
        };
    }
    Transform* f = &m.frame->transform();
    // The card loop reads this by skin number with no bounds check, so skinPrices() must give at
    // least as many entries as the catalogue's count().
    sel.prices = skinPrices();
    sel.coinText = balance;

    // The preview: a figure standing on a round stage at the left.
    build::panel(w, "PreviewStage", f, {0, 0}, {190, 150}, {250, 60}, "ui/counter_bg");
    Object& preview = build::panel(w, "PreviewFigure", f, {0, 0}, {190, 300}, {180, 300});
    // With the pivot in the middle, the offset places the figure's centre: 300 high around y = 300
    // spans 150 to 450 above the frame's bottom, so its lower edge meets the height at which the
    // stage is placed.
    preview.get<UiRect>()->pivot = {0.5f, 0.5f};
    auto& rig = preview.add<RigRenderer>();
    rig.rig = "fighter";
    auto& chr = preview.add<ChangeSelectionChr>();
    chr.playerBody = Ref<RigRenderer>(rig);
    // Only the address is kept, so the catalogue has to outlive the panel.
    chr._playerSkins = &fighterSkinCatalogue();
    sel.Player = Ref<Object>(preview);

    Object& grid = build::panel(w, "SkinGrid", f, {0.5f, 0.5f}, {150, -10}, {680, 400});
    const int count = fighterSkinCatalogue().count();
    for (int n = 0; n < count; ++n) {
        // Four columns at -249, -83, 83 and 249, in two rows. Skin 5 has column 5 % 4 = 1 and
        // lands at (-83, -98). The layout holds eight cards: a ninth, n = 8, would get the same
        // place as skin 4.
        Vec2 at{(n % 4 - 1.5f) * 166, n < 4 ? 98.0f : -98.0f};
        // Buttons and icons are appended in the same pass, so index n means the same skin in
        // skinSelBtn, skinSpr and prices.
        sel.skinSelBtn.emplace_back(skinCard(w, n, &grid.transform(), at, sel.prices[static_cast<size_t>(n)]));
        sel.skinSpr.push_back(Sprite{"ui/skin_icon_" + std::to_string(n)});
    }

    Object& buy = build::button(w, "SkinBuyBtn", f, {0.5f, 0}, {-20, 70}, {280, 100}, "ui/btn_yellow", [s] {
        if (s) s->coinBtn();
    });
    build::text(w, "SkinBuyPrice", &buy.transform(), {0.5f, 0.5f}, {28, 6}, {170, 64}, "0", 40, kWhite);
    build::panel(w, "SkinBuyCoin", &buy.transform(), {0, 0.5f}, {60, 6}, {54, 54}, "ui/coin_icon");
    sel.CoinsGb = Ref<Object>(buy);
    Object& video = build::button(w, "SkinVideoBtn", f, {0.5f, 0}, {300, 70}, {280, 100}, "ui/btn_red", {});
    video.get<Button>()->onClick = [o = Ref<RewardedVideoAdCaller>(offer)] {
        if (o) o->WatchRewardedVideo();
    };
    build::panel(w, "SkinVideoIcon", &video.transform(), {0, 0.5f}, {60, 6}, {58, 58}, "ui/icon_video");
    build::text(w, "SkinVideoText", &video.transform(), {0.5f, 0.5f}, {28, 6}, {170, 64}, "免费", 40, kWhite);
    sel.watchVideoGb = Ref<Object>(video);
    // Both offers start hidden. The selection script has them as CoinsGb and watchVideoGb, and can
    // show the one that suits the chosen skin.
    buy.setActive(false);
    video.setActive(false);
    return m;
}

}  // namespace ff::menu
