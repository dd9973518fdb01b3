// The main menu's panels, each built hidden under `parent` (the menu canvas) and opened by showing its
// root. Object names are what scripted input clicks: see each builder.
#pragma once

#include "content/MenuWidgets.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff::menu {

// "LevelPanel": buttons "Level1Btn" .. "Level27Btn", close "LevelPanelCloseBtn".
Modal buildLevelPanel(World& w, Transform* parent);
// "BossPanel": buttons "BossLevel1Btn" .. "BossLevel4Btn", close "BossPanelCloseBtn"; the locked-boss
// pop-up "BossPopup" with its "BossPopupCloseBtn" is returned in `popup`.
Modal buildBossPanel(World& w, Transform* parent, Object*& popup);
// "ShopPanel" with the upgrade panel; `balance` is the menu's balance text. Close "ShopPanelCloseBtn".
Modal buildShopPanel(World& w, Transform* parent, Ref<Text> balance);
// "SkinPanel": skin buttons "Skin0Btn" .. "Skin7Btn", "SkinBuyBtn", "SkinVideoBtn", close "SkinPanelCloseBtn".
Modal buildSkinPanel(World& w, Transform* parent, Ref<Text> balance);
// The rate-us panel (active; its dialog "RateDialog" with "RateBtn" and "RateLaterBtn" starts hidden).
Object& buildRateUsPanel(World& w, Transform* parent);
// The privacy notice "PrivacyNotice" ("AcceptBtn", "PolicyLinkBtn"); accepted as soon as it is created,
// which shows `next` and `alsoNext`.
Object& buildPrivacyNotice(World& w, Transform* parent, Object* next, Object* alsoNext);

}  // namespace ff::menu
