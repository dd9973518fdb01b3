// The skin panel and the figures that wear skins.
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/SkinCatalogue.h"
#include "menus/ChangeCharacter.h"
#include "menus/ChangeSelectionChr.h"
#include "menus/PlayerSkinInGame.h"
#include "menus/SelectionPanelScript.h"
#include "platform/render.h"
#include "player/Player.h"
#include "tests/menus/MenuFixture.h"

namespace ff::test {
namespace {

// Checks the skin panel from opening to purchase, and how the figures choose which skin to wear.
// The panel tests click through the real menu and compare locks, marks, preview and prefs. The
// figure tests set the saved number, the in-level flag and the pickup number directly, because
// these together decide what a display resolves to. Those last two and the previewed number are
// static, so they outlive a world and have to be set or put back by hand.
class SkinsTest : public MenuTest {
protected:
    void openSkins() {
        openMenu();
        click("SkinsBtn");
    }
    bool shown(const std::string& name) { return world.find(name) != nullptr; }
    // Dereferences the lookup without a check, so the skin panel has to be open.
    RigRenderer& preview() { return *world.find("PreviewFigure")->get<RigRenderer>(); }
};

TEST_F(SkinsTest, FreshStateOwnsOnlyTheFirstSkin) {
    openSkins();
    // Skin 0 is the only one without lock and price. None of the eight has the mark yet, not even
    // skin 0, although the preview wears it.
    for (int n = 0; n < 8; ++n) {
        const std::string b = "Skin" + std::to_string(n) + "Btn";
        EXPECT_EQ(shown(b + "Lock"), n != 0) << b;
        EXPECT_EQ(shown(b + "Price"), n != 0) << b;
        EXPECT_FALSE(shown(b + "Mark")) << b;
        EXPECT_EQ(world.find(b + "Icon")->get<Image>()->sprite.name, "ui/skin_icon_" + std::to_string(n));
    }
    EXPECT_EQ(preview().skin, 0);
    EXPECT_EQ(preview().parts, fighterBodyParts(0));
    EXPECT_FALSE(shown("SkinBuyBtn"));
    EXPECT_FALSE(shown("SkinVideoBtn"));
}

TEST_F(SkinsTest, AnUnownedSkinIsOfferedAndPreviewedButNotChosen) {
    openSkins();
    // Clicking a locked skin changes the preview and brings up the offer. The choice is saved only
    // with a purchase or a reward, so closing the panel leaves both prefs at 0.
    click("Skin3Btn");
    EXPECT_TRUE(shown("SkinBuyBtn"));
    EXPECT_TRUE(shown("SkinVideoBtn"));
    EXPECT_EQ(text("SkinBuyPrice"), std::to_string(skinPrices()[3]));
    EXPECT_EQ(preview().skin, 3);
    EXPECT_EQ(preview().parts, fighterBodyParts(3));
    click("SkinPanelCloseBtn");
    EXPECT_EQ(prefs().getInt("SelectedSkin"), 0);
    EXPECT_EQ(prefs().getInt("Skin3"), 0);
}

TEST_F(SkinsTest, BuyingAtExactlyThePriceAndOneCoinShort) {
    const int price = skinPrices()[2];
    struct Case {
        int coin;
        bool bought;
    };
    // The exact price is enough and leaves 0 coins; one coin less must leave coins, ownership and
    // selection as they were. The upgrade shop differs here, as it wants more than the price
    // before it offers to buy.
    for (Case c : {Case{price, true}, Case{price - 1, false}}) {
        SCOPED_TRACE(c.coin);
        // Both the world and the prefs start over, or the skin bought in the first case would
        // already be owned in the second.
        world.clear();
        setPrefs(makeMemoryPrefs());
        returning();
        prefs().setInt("Coin", c.coin);
        openSkins();
        click("Skin2Btn");
        click("SkinBuyBtn");
        EXPECT_EQ(prefs().getInt("Coin"), c.bought ? 0 : c.coin);
        EXPECT_EQ(prefs().getInt("Skin2"), c.bought ? 1 : 0);
        EXPECT_EQ(prefs().getInt("SelectedSkin"), c.bought ? 2 : 0);
        EXPECT_EQ(shown("Skin2BtnLock"), !c.bought);
        EXPECT_EQ(shown("Skin2BtnMark"), c.bought);
        EXPECT_EQ(shown("SkinBuyBtn"), !c.bought) << "the offer stays up when short";
        EXPECT_EQ(text("CoinsText"), std::to_string(c.bought ? 0 : c.coin));
    }
}

TEST_F(SkinsTest, TheVideoButtonUnlocksTheSkinOnlyForAWatchedVideo) {
    openSkins();
    click("Skin5Btn");
    click("SkinVideoBtn");
    world.stepSeconds(4);  // no ad network here: the connection check fails and nothing is shown
    EXPECT_EQ(prefs().getInt("Skin5"), 0) << "no reward without a video";
    // A watched video grants the skin on offer, free, through the offer on the button.
    world.find("SkinPanel")->get<RewardedVideoAdCaller>()->VideoWatches();
    EXPECT_EQ(prefs().getInt("Skin5"), 1);
    EXPECT_EQ(prefs().getInt("SelectedSkin"), 5);
    // 500 is the balance of a fresh install, so the reward has cost nothing.
    EXPECT_EQ(prefs().getInt("Coin"), 500);
}

TEST_F(SkinsTest, EachDisplayWearsTheSkinItsSourceNames) {
    enum Kind { Chosen, Preview, Pickup };
    struct Case {
        const char* name;
        Kind kind;
        bool inGame;
        int selected, pickup, previewed, own;
        int wears;
    };
    // The last five numbers are the saved, picked-up, previewed and own skin, then the one
    // expected. The first two rows differ only in the in-level flag: with 3 saved and 6 picked up,
    // the player wears 3 without it and 6 with it. The preview takes 5 and the pickup character
    // keeps its own 7, both ignoring the saved 3. A saved 42 falls back to skin 0.
    const Case cases[] = {
        {"player, saved skin", Chosen, false, 3, 6, 0, 0, 3},
        {"player, pickup in the level", Chosen, true, 3, 6, 0, 0, 6},
        {"preview", Preview, false, 3, 6, 5, 0, 5},
        {"pickup character", Pickup, false, 3, 6, 0, 7, 7},
        {"a saved number the catalogue lacks", Chosen, false, 42, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.clear();
        prefs().setInt("SelectedSkin", c.selected);
        ChangeCharacter::_isplayerIngame = c.inGame;
        Player::_skinSelectedNum = c.pickup;
        SelectionPanelScript::PlayerSels = c.previewed;
        Object& figure = world.createObject("Figure");
        auto& rig = figure.add<RigRenderer>();
        CharacterDisplay* d = nullptr;
        if (c.kind == Chosen)
            d = &figure.add<ChangeCharacter>();
        else if (c.kind == Preview)
            d = &figure.add<ChangeSelectionChr>();
        else
            d = &figure.add<PlayerSkinInGame>();
        // These fields have to be set between add() and flush(), because the display picks its
        // skin when the flush wakes it. It then writes the result back to PlayerSel, so the first
        // row goes from 0 to 3.
        d->playerBody = Ref<RigRenderer>(rig);
        d->_playerSkins = &fighterSkinCatalogue();
        d->PlayerSel = c.own;
        world.flush();
        EXPECT_EQ(d->PlayerSel, c.wears);
        EXPECT_EQ(rig.skin, c.wears);
        EXPECT_EQ(rig.parts, fighterBodyParts(c.wears));
    }
    // Static values survive the world, so a later test would otherwise start as if inside a level.
    ChangeCharacter::_isplayerIngame = false;
    SelectionPanelScript::PlayerSels = 0;
}

TEST_F(SkinsTest, APickupCharacterIsWornUntilTheLevelEnds) {
    returning();
    prefs().setInt("SelectedSkin", 1);
    world.loadScene("Level1");
    world.step();
    // Looks the player up afresh on each call, because the level is loaded twice and a kept
    // pointer would refer to the first player.
    auto skinOf = [] { return Player::instance->_changeSkin->playerBody->skin; };
    EXPECT_EQ(skinOf(), 1);
    // The pickup: the flag, the number, and the player's display re-applied.
    ChangeCharacter::_isplayerIngame = true;
    Player::_skinSelectedNum = 6;
    // Setting the two statics does not change a figure that is already dressed; this call makes
    // the player's display choose again.
    Player::instance->SkinsUpdated();
    EXPECT_EQ(skinOf(), 6);
    EXPECT_EQ(Player::instance->_changeSkin->playerBody->parts, fighterBodyParts(6));
    EXPECT_EQ(prefs().getInt("SelectedSkin"), 1) << "never saved";
    openMenu();  // back in the menu the flag is cleared
    EXPECT_FALSE(ChangeCharacter::_isplayerIngame);
    world.loadScene("Level1");
    world.step();
    // With the flag down, the reloaded level goes back to the saved skin 1.
    EXPECT_EQ(skinOf(), 1);
}

}  // namespace
}  // namespace ff::test
