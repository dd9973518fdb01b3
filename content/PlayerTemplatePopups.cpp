// The player template's popups: the pickup offer, the skin offer and the revive offer.
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/MenuWidgets.h"
#include "content/PlayerTemplateParts.h"
#include "level/Revive.h"
#include "level/RevivePanelScript.h"
#include "menus/ModalPanel.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace ff::player_parts {

namespace {

// The pickup offer: a video unlocks what the pickup shows (its icon is set when it opens).
Object& buildPickupOffer(World& w, Object& popups, Player& p, PlayerHealth& health) {
    Object& offer = menu::dimmedRoot(w, "ForSwordPop", &popups.transform());
    // Made before the watch button, whose click is bound to this component by method name;
    // renaming the method means changing the string too.
    auto& caller = offer.add<RewardedVideoAdCaller>();
    Transform* box =
        &build::panel(w, "OfferBox", &offer.transform(), {0.5f, 0.5f}, {0, 0}, {560, 360}, "ui/panel").transform();
    build::text(w, "OfferTitle", box, {0.5f, 1}, {0, -60}, {500, 60}, "看视频领取？", 34);
    Object& icon = build::panel(w, "OfferIcon", box, {0.5f, 0.5f}, {0, 20}, {140, 140}, "world/pickup_sword");
    Object& watch = build::button(w, "OfferVideoBtn", box, {0.5f, 0}, {0, 70}, {260, 90}, "ui/btn_green",
                                  build::callNamed(caller, "WatchRewardedVideo"));
    build::text(w, "OfferVideoText", &watch.transform(), {0.5f, 0.5f}, {0, 0}, {230, 70}, "看视频", 36);
    caller._toOpen = Ref<Image>(icon.get<Image>());
    // Indexes 0 to 3 are sword, heart, bow and gun, and index 0 matches the picture the icon is
    // built with. This is not the order of the HUD's fightBtns, which is gun, sword, punch, bow.
    caller.openSpr = {Sprite{"world/pickup_sword"}, Sprite{"world/heart"}, Sprite{"world/pickup_bow"},
                      Sprite{"world/pickup_gun"}};
    caller._player = Ref<Player>(p);
    caller._playerHealth = Ref<PlayerHealth>(health);
    // Closing goes through the player rather than straight to the panel, so the player takes part
    // whenever the offer is dismissed.
    Object& close = build::button(w, "OfferClose", box, {1, 1}, {-40, -40}, {70, 70}, "ui/btn_close",
                                  build::callNamed(p, "offpopup"));
    // Needs the ModalPanel that dimmedRoot puts on its root: the pointer is used without a check.
    offer.get<ModalPanel>()->back = Ref<Button>(close.get<Button>());
    offer.setActive(false);
    return offer;
}

// The countdown from 5 on the revive panel; its animator fires decrease() once a second.
Revive& buildCountdown(World& w, Transform* panel, RevivePanelScript& script) {
    Object& countdown = build::object(w, "Countdown", panel);
    countdown.add<UiRect>().size = {120, 100};
    Text& count = countdown.add<Text>();
    count.text = std::string("5");  // move-assigned: GCC 12 misreads the literal assignment as overlapping
    count.fontSize = 80;
    count.color = {1, 0.85f, 0.3f, 1};
    // Animation events land on the behaviours of the animator's own object, so the Revive timer
    // has to be added to this same object, or the countdown would never step.
    countdown.add<Animator>().controllerName = "revive_countdown";
    auto& timer = countdown.add<Revive>();
    timer.counterText = Ref<Text>(count);
    timer.revivePanel = Ref<RevivePanelScript>(script);
    return timer;
}

}  // namespace

// The player and its health must already exist, since the pickup offer keeps references to both.
// The canvas goes out in the result because the revive panel is built on it later.
Popups buildPopups(World& w, Object& root, Player& p, PlayerHealth& health) {
    Popups u;
    // Sorted at 20, above the controls' canvas at 10, so an open popup covers the buttons.
    u.canvas = &build::canvas(w, "PopupCanvas", 20, &root.transform());
    u.offer = &buildPickupOffer(w, *u.canvas, p, health);
    u.skinOffer =
        &build::panel(w, "WatchVideoPopup", &u.canvas->transform(), {0.5f, 0.5f}, {0, 0}, {560, 360}, "ui/panel");
    u.skinOffer->add<RewardedVideoAdCaller>();
    u.skinOffer->setActive(false);
    return u;
}

// A video revives at the checkpoint; declining, or the countdown running out, confirms the loss.
Object& buildRevivePanel(World& w, Object& popups, Object& controls, Player& p, PlayerHealth& health) {
    // Script, countdown and ad caller are made in that order, because the countdown refers to the
    // script and the caller to the countdown's animator.
    Object& revive = menu::dimmedRoot(w, "RevivePanel", &popups.transform());
    Transform* rt =
        &build::panel(w, "ReviveBox", &revive.transform(), {0.5f, 0.5f}, {0, 0}, {600, 420}, "ui/panel").transform();
    auto& script = revive.add<RevivePanelScript>();
    script._playerHealth = Ref<PlayerHealth>(health);
    script._player = Ref<Player>(p);
    // The object passed as controls must be the one that carries the Canvas itself, as
    // Hud::controls does; a child of it would give a null pointer here.
    script._playerCanvas = Ref<Canvas>(*controls.get<Canvas>());
    build::text(w, "ReviveTitle", rt, {0.5f, 1}, {0, -60}, {540, 70}, "复活？", 52);
    Revive& timer = buildCountdown(w, rt, script);
    auto& offer = revive.add<RewardedVideoAdCaller>();
    // The pickup offer uses the same component without this flag; it marks the video as one for a
    // revive.
    offer.isRevive = true;
    offer._player = Ref<Player>(p);
    offer._playerHealth = Ref<PlayerHealth>(health);
    // Goes from the timer back to its object, where buildCountdown put the Animator.
    offer.reviAnima = Ref<Animator>(*timer.object().get<Animator>());
    // The two buttons are 230 wide and centred 130 to either side of the middle, so they span 15
    // to 245 on each side: a 30-pixel gap, well inside the 600-wide box.
    Object& reviveBtn = build::button(w, "ReviveBtn", rt, {0.5f, 0}, {-130, 80}, {230, 90}, "ui/btn_green",
                                      build::callNamed(offer, "WatchRewardedVideo"));
    build::panel(w, "ReviveVideoIcon", &reviveBtn.transform(), {0, 0.5f}, {40, 0}, {56, 56}, "ui/icon_video");
    build::text(w, "ReviveBtnText", &reviveBtn.transform(), {0.5f, 0.5f}, {20, 0}, {160, 70}, "复活", 34);
    // Declining calls the same script the countdown holds, so both ways of losing the offer end in
    // one place.
    Object& noThanks = build::button(w, "NoThanksBtn", rt, {0.5f, 0}, {130, 80}, {230, 90}, "ui/btn_grey",
                                     build::callNamed(script, "Cross"));
    build::text(w, "NoThanksText", &noThanks.transform(), {0.5f, 0.5f}, {0, 0}, {200, 70}, "不用了", 34);
    revive.get<ModalPanel>()->back = Ref<Button>(noThanks.get<Button>());
    // Hidden last, once the whole panel is wired; switching off the root hides everything under
    // it.
    revive.setActive(false);
    return revive;
}

}  // namespace ff::player_parts
