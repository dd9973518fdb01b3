// Pickups, chests and the low-health heart, driven through the player walking into them.
#include <string>
#include <vector>

#include "ads/RewardedVideoAdCaller.h"
#include "content/PickupTemplates.h"
#include "menus/ChangeCharacter.h"
#include "menus/SoundManager.h"
#include "progress/ChestBoxOpenScript.h"
#include "progress/ForSpawnHearts.h"
#include "progress/PickUpTrigger.h"
#include "tests/combat/CombatFixture.h"

namespace ff::test {
namespace {

// Walks a real player into pickups, hearts and chests and checks what the touch changed: weapons,
// skin, health, sounds and the video offer. SetUp builds on the combat world, adds a sound manager
// and resets the static state that outlives a world. Tests then place an object, step so it can
// start, walk, and read the results from the player, the offer or the audio recorder. Tests that
// loop over cases call fresh() between them, since each case needs an untouched player.
class PickupTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Object& sm = build::object(world, "SoundManager");
        sm.add<AudioSource>();
        sm.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
        // Both of these are static, so a character taken in an earlier test would otherwise still
        // be worn here.
        ChangeCharacter::_isplayerIngame = false;
        Player::_skinSelectedNum = 0;
        world.step();
        // Reset after the step, so sounds made while the world starts up are not counted by a
        // test.
        audioRecorder().reset();
    }
    // GoogleTest runs SetUp once per test, not once per case, so a loop has to rebuild the world
    // itself. Objects fetched before this call belong to the cleared world and must be fetched
    // again.
    void fresh() {
        TearDown();
        world.clear();
        SetUp();
    }
    // Places a pickup a little ahead of the player and walks the player into it.
    Object* walkInto(const char* templ, bool free) {
        Object* p = placePickup(world, templ, {player->transform().position().x + 2.5f, 0}, free);
        // The pickup gets a frame to start before the player can reach it.
        world.step();
        // At 12.5 units a second, 0.4 s covers about 5 units: well past a pickup placed 2.5 ahead.
        walk(0.4f);
        return p;
    }
    // The direction stays held until stopMovement; the extra step lets the release take effect
    // before a test looks at the player.
    void walk(float seconds, int dir = +1) {
        player->btnMovements(dir);
        world.stepSeconds(seconds);
        player->stopMovement();
        world.step();
    }
    // Works while the popup is still inactive too: the paid test sets a flag here before any offer
    // opens.
    RewardedVideoAdCaller& offer() const { return *player->ForSwordPop->get<RewardedVideoAdCaller>(); }
    // Null when the pickup has no such child. Callers use the result directly, so they pass only
    // pickups whose template has the badge.
    Object* badgeOf(Object& pickup) const {
        return pickup.transform().find("VideoBadge") ? &pickup.transform().find("VideoBadge")->object() : nullptr;
    }
};

TEST_F(PickupTest, FreePickupsTakeEffectAtOnceAndAreGone) {
    struct Case {
        const char* templ;
        bool sword, gun, bow, skin;
    } cases[] = {
        {"SwordPickup", true, false, false, false},
        {"GunPickup", false, true, false, false},
        {"BowPickup", false, false, true, false},
        {"CharacterPickup", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        // The first case uses the world SetUp made. The address comparison needs c to be a
        // reference; a copy would never match cases[0].
        if (&c != &cases[0]) fresh();
        Object* pickup = walkInto(c.templ, true);
        ASSERT_NE(pickup, nullptr);
        EXPECT_FALSE(pickup->activeSelf());
        EXPECT_FALSE(badgeOf(*pickup)->activeSelf());
        // Compares whole lists, so a sound missing, repeated or out of order fails.
        EXPECT_EQ(playedAmong({"pickup", "item_granted"}), (std::vector<std::string>{"pickup", "item_granted"}));
        EXPECT_FALSE(player->isMove);
        EXPECT_FALSE(player->ForSwordPop->activeSelf());
        EXPECT_EQ(player->SwordWeapon->activeSelf(), c.sword);
        EXPECT_EQ(player->GunWeapon->activeSelf(), c.gun);
        EXPECT_EQ(player->ArcherWeapon->activeSelf(), c.bow);
        EXPECT_EQ(ChangeCharacter::_isplayerIngame, c.skin);
        auto* rig = player->transform().find("Model")->object().get<RigRenderer>();
        // Skin 0 is what SetUp selected, so a weapon pickup must leave it alone.
        EXPECT_EQ(rig->skin, c.skin ? kCharacterPickupSkin : 0);
    }
}

TEST_F(PickupTest, PaidPickupsOpenTheOfferWithTheirFlagAndTheDeclineEndsIt) {
    struct Case {
        const char* templ;
        // A pointer to member lets one loop body check a different flag for each pickup.
        bool RewardedVideoAdCaller::*flag;
    } cases[] = {
        {"SwordPickup", &RewardedVideoAdCaller::isWeapon},        {"BowPickup", &RewardedVideoAdCaller::isArcherget},
        {"GunPickup", &RewardedVideoAdCaller::isGunget},          {"HeartPickup", &RewardedVideoAdCaller::isHeart},
        {"CharacterPickup", &RewardedVideoAdCaller::isGetPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        if (&c != &cases[0]) fresh();
        offer().isGunget = true;  // left over from an earlier offer: cleared by the touch
        // Placed by hand instead of through walkInto, because the badge and the figure's skin must
        // be checked before the touch hides the pickup.
        Object* pickup = placePickup(world, c.templ, {2.5f, 0}, false);
        world.step();
        EXPECT_TRUE(badgeOf(*pickup)->activeSelf());
        if (c.flag == &RewardedVideoAdCaller::isGetPlayer) {
            EXPECT_EQ(pickup->getInChildren<RigRenderer>()->skin, kCharacterPickupSkin) << "the figure wears it";
        }
        walk(0.4f);
        EXPECT_FALSE(pickup->activeSelf());
        EXPECT_TRUE(player->ForSwordPop->activeSelf());
        EXPECT_TRUE(player->isMove) << "walking is held while the offer is open";
        EXPECT_EQ(player->PickObject.get(), pickup);
        // Each bool adds 0 or 1, so a sum of 1 means exactly one flag is set, and the next check
        // says which. For the sword, a leftover isGunget would make it 2.
        int flags = offer().isWeapon + offer().isArcherget + offer().isGunget + offer().isHeart + offer().isGetPlayer;
        EXPECT_EQ(flags, 1);
        EXPECT_TRUE(offer().*c.flag);
        // The grant sound must stay silent: touching a paid pickup only opens the offer.
        EXPECT_EQ(playedAmong({"pickup", "item_granted"}), (std::vector<std::string>{"pickup"}));
        EXPECT_FALSE(player->GunWeapon->activeSelf());
        EXPECT_FALSE(player->ArcherWeapon->activeSelf());

        offer().WatchRewardedVideo();  // no ad network in this world: nothing is granted
        // Asking for the video does not use up the offer; its flag stays until the popup is
        // closed.
        EXPECT_TRUE(offer().*c.flag);
        player->offpopup();
        EXPECT_FALSE(player->ForSwordPop->activeSelf());
        EXPECT_FALSE(player->isMove);
        EXPECT_FALSE(offer().*c.flag);
        EXPECT_FALSE(ChangeCharacter::_isplayerIngame);
    }
}

TEST_F(PickupTest, FreeHeartFillsUpOnlyWhenHealthIsShort) {
    struct Case {
        float health, expected, bar;
    } cases[] = {{200, 200, 1.0f}, {50, 200, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        if (&c != &cases[0]) fresh();
        health->currentHealth = c.health;
        // Writing currentHealth directly goes round the damage path, so the bar is set to match.
        // At 50 it starts at 0.25, and only the heart can bring it to 1.
        health->_HealthBarUI->fillAmount = c.health / 200;
        Object* heart = walkInto("HeartPickup", true);
        EXPECT_FALSE(heart->activeSelf());
        EXPECT_EQ(health->currentHealth, c.expected);
        EXPECT_EQ(health->_HealthBarUI->fillAmount, c.bar);
        // A heart touched at full health is still used up, with both sounds.
        EXPECT_EQ(playedAmong({"pickup", "item_granted"}), (std::vector<std::string>{"pickup", "item_granted"}));
    }
}

TEST_F(PickupTest, PickupTouchedByAnythingButThePlayerDoesNothing) {
    // Free on purpose: a touch that counted would hand over the gun at once, with no offer in
    // between. The player stays near the origin, out of reach.
    Object* pickup = placePickup(world, "GunPickup", {6, 0}, true);
    Enemy e = makeEnemy(6, 100);
    // Starts 3 units above the pickup and has a second to fall onto it.
    Object& crate = build::object(world, "Crate", nullptr, {6, 3, 0});
    crate.add<Rigidbody2D>();
    crate.add<BoxCollider2D>();
    world.stepSeconds(1.0f);
    EXPECT_TRUE(pickup->activeSelf());
    EXPECT_TRUE(playedAmong({"pickup", "item_granted"}).empty());
    EXPECT_FALSE(player->GunWeapon->activeSelf());
    (void)e;
}

TEST_F(PickupTest, FirstLowHealthHeartOfAnInstallIsFreeAndLaterOnesFollowTheTemplate) {
    placeHeartDrops(world, {{3, 0}});
    // Dropped so that start() has to find the dropper itself; the step before that call lets the
    // dropper come up first.
    health->_spawnHearts.reset();
    world.step();
    health->start();  // finds the level's dropper, as a freshly made fighter does
    ASSERT_TRUE(health->_spawnHearts);
    ASSERT_EQ(prefs().getInt("FirstHealth"), 0);

    // 200 - 150 = 50 is still too healthy, while the next 10 brings it to 40, which is low enough.
    health->takeDamage(150);  // 50 left: no heart yet
    EXPECT_FALSE(health->_spawnHearts->heart2);
    health->takeDamage(10);  // 40
    Object* heart = health->_spawnHearts->heart2.get();
    ASSERT_NE(heart, nullptr);
    // The free heart counts as used when it appears, not when it is picked up.
    EXPECT_EQ(prefs().getInt("FirstHealth"), 1);
    // 35 left: still low, but the dropper must keep the same heart.
    health->takeDamage(5);
    EXPECT_EQ(health->_spawnHearts->heart2.get(), heart) << "one heart per character";
    world.step();
    EXPECT_FALSE(badgeOf(*heart)->activeSelf()) << "free: no video badge ever shown";
    walk(0.4f);
    EXPECT_FALSE(heart->activeSelf());
    EXPECT_EQ(health->currentHealth, 200.0f) << "applied at once";
    EXPECT_FALSE(player->ForSwordPop->activeSelf());

    // A later level: the install has had its free heart.
    health->_spawnHearts->SpawnHearts();
    // With FirstHealth now 1, the same call yields a heart that keeps the template's paid setting.
    // The step lets its badge settle before it is read.
    Object* later = health->_spawnHearts->heart2.get();
    ASSERT_NE(later, nullptr);
    world.step();
    EXPECT_FALSE(later->getInChildren<PickUpTrigger>()->IsFree);
    EXPECT_TRUE(badgeOf(*later)->activeSelf());
}

// A revive makes the fighter anew from its template: the new one drops a heart of its own, once.
TEST_F(PickupTest, ARevivedFighterDropsOneMoreHeart) {
    placeHeartDrops(world, {{3, 0}});
    health->_spawnHearts.reset();
    world.step();
    health->start();
    // A single blow from 200 to 40 is enough; health need not pass through the range in steps.
    health->takeDamage(160);
    Object* first = health->_spawnHearts->heart2.get();
    ASSERT_NE(first, nullptr);

    // The dropper stays in the level and is shared, so its heart2 still names the first heart
    // until the new fighter earns one.
    Object* revived = world.instantiate("Player", {0, 0, 0});
    world.step();
    auto* again = revived->get<PlayerHealth>();
    ASSERT_TRUE(again->_spawnHearts) << "the new fighter finds the level's dropper";
    again->takeDamage(150);
    EXPECT_EQ(again->_spawnHearts->heart2.get(), first) << "none above 40";
    again->takeDamage(10);
    Object* second = again->_spawnHearts->heart2.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // 30 left and no third heart: the limit belongs to the fighter, not to the dropper, which has
    // now served two.
    again->takeDamage(10);
    EXPECT_EQ(again->_spawnHearts->heart2.get(), second);
}

TEST_F(PickupTest, ChestTouchedTwiceOpensOnceAndItsAnimationReleasesTheCoins) {
    Object* chest = world.instantiate("Chest", {3, 0, 0});
    ASSERT_NE(chest, nullptr);
    auto* script = chest->get<ChestBoxOpenScript>();
    // Fetched before the chest opens, so the same object can be checked while inactive and again
    // after its release.
    Object* coins = script->coinsEmitter.get();
    world.step();
    EXPECT_TRUE(script->chestEffect->isPlaying());
    EXPECT_FALSE(chest->get<Animator>()->enabled());

    walk(0.2f);  // in: touched about 0.15 s into the walk
    EXPECT_EQ(played("chest_open"), 1);
    EXPECT_TRUE(chest->get<Animator>()->enabled());
    // With its collider off, the chest cannot be touched a second time.
    EXPECT_FALSE(chest->get<BoxCollider2D>()->enabled());
    EXPECT_FALSE(coins->activeSelf()) << "the coins wait for the lid";
    world.stepSeconds(0.3f);
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_FALSE(script->chestEffect->isPlaying());
    EXPECT_EQ(chest->get<SpriteRenderer>()->sprite.name, "world/chest_open");

    // 0.5 s back is about 6.25 units and 0.7 s forward about 8.75, so the player leaves the chest
    // at 3 and crosses it again.
    walk(0.5f, -1);  // out
    walk(0.7f, +1);  // and in again
    EXPECT_EQ(played("chest_open"), 1);
    EXPECT_EQ(chest->get<Animator>()->currentState(), "Opening");
}

}  // namespace
}  // namespace ff::test
