/*
 * Handles the touch of a pickup in one pass: shared preparation, then the pop-up for a paid pickup
 * or the effect itself for a free one. The object's tag selects the kind both for the offer's flag
 * and for the call on Player. The state that outlives the touch sits on Player (PickObject,
 * isMove, ischeckFree) and on its offer, because a paid pickup is finished after this handler has
 * returned.
 */
#include "progress/PickUpTrigger.h"

#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "menus/ChangeCharacter.h"
#include "menus/PlayerSkinInGame.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kClipGranted = 9;
constexpr int kClipTouched = 10;
}  // namespace

// Without a parent the trigger's own object stands in, so the caller has an object to hide in
// either case.
Object& PickUpTrigger::visible() const {
    Transform* parent = transform().parent();
    return parent ? parent->object() : object();
}

void PickUpTrigger::start() {
    if (object().compareTag("GetPlayer"))
        if (PlayerSkinInGame* figure = _playerSkinNum.get()) {
            figure->PlayerSel = getNum;
            // Off and on again: the figure dresses itself in its PlayerSel when enabled.
            figure->setEnabled(false);
            figure->setEnabled(true);
        }
    // The badge is set once, here, so IsFree must have its final value by now; ForSpawnHearts sets
    // it right after spawning the heart.
    if (Object* badge = videoIcon.get()) badge->setActive(!IsFree);
}

void PickUpTrigger::onTriggerEnter2D(Collider2D& other) {
    Object& who = other.object();
    if (!who.compareTag("Player")) return;
    SoundManager::play(kClipTouched);
    Player* player = who.get<Player>();
    // Tested before any state changes: on this return the pickup stays visible and can be touched
    // again.
    if (!player) {
        log::message("PickUpTrigger on '" + object().name() + "': '" + who.name() +
                     "' is tagged Player but has no Player");
        return;
    }
    PlayerHealth* health = who.get<PlayerHealth>();
    RewardedVideoAdCaller* offer = player->ForSwordPop ? player->ForSwordPop->get<RewardedVideoAdCaller>() : nullptr;

    player->ischeckFree = IsFree;
    // The offer is reused between pickups, so the kinds are cleared together before one is set.
    // After a heart and then a gun, only isGunget is true.
    if (offer) {
        offer->isWeapon = offer->isHeart = offer->isArcherget = offer->isGunget = offer->isGetPlayer = false;
    }
    const std::string& kind = object().tag();
    log::message(kind);

    bool* flag = nullptr;
    if (offer) {
        if (kind == "SwordPick") flag = &offer->isWeapon;
        if (kind == "HeartPick") flag = &offer->isHeart;
        if (kind == "GetPlayer") flag = &offer->isGetPlayer;
        if (kind == "ArrowPick") flag = &offer->isArcherget;
        if (kind == "GunPick") flag = &offer->isGunget;
        if (flag) *flag = true;
    }
    if (kind == "GetPlayer") {
        if (Canvas* canvas = player->_playerCanvas.get()) canvas->renderMode = CanvasMode::CameraSpace;
        Player::_skinSelectedNum = getNum;
        ChangeCharacter::_isplayerIngame = true;
    }
    if (!IsFree) {
        // Comes after the kind's flag is set and before the pop-up is switched on, so the offer
        // already holds this pickup's kind at both steps.
        if (offer) offer->forcheck();
        if (Object* pop = player->ForSwordPop.get()) pop->setActive(true);
    }

    Object& pickup = visible();
    // Stored before the pickup is hidden, so that a paid one can still be reached once the offer
    // is settled.
    player->PickObject = Ref<Object>(pickup);
    player->isMove = true;
    pickup.setActive(false);

    if (!IsFree) return;
    player->ischeckFree = true;
    SoundManager::play(kClipGranted);
    if (SoundManager* sm = SoundManager::instance.get()) sm->vibration();
    if (kind == "SwordPick") player->sword();
    if (kind == "ArrowPick") player->Archer();
    if (kind == "GunPick") player->gun();
    if (kind == "HeartPick" && health) {
        // The refill sets health to the saved maximum and does not lower it: with HpObtain 200, a
        // health of 80 becomes 200 and the bar goes to 1, while 200 or more leaves both untouched.
        const float full = static_cast<float>(prefs().getInt(keys::HpObtain));
        if (health->currentHealth < full) {
            health->currentHealth = full;
            if (Image* bar = health->_HealthBarUI.get()) bar->fillAmount = 1;
        }
    }
    if (kind == "GetPlayer") {
        // Both values are written before SkinsUpdated(), so that it runs with the new character
        // already selected.
        Player::_skinSelectedNum = getNum;
        ChangeCharacter::_isplayerIngame = true;
        player->SkinsUpdated();
    }
    if (Object* picked = player->PickObject.get()) picked->setActive(false);
    // Undoes the stop set earlier in this same call. The paid path has returned by then with
    // isMove still true, which holds the player while the offer is open.
    player->isMove = false;
}

}  // namespace ff
