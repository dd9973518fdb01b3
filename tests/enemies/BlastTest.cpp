// The exploding enemy's fuse and the short-lived damage objects, the blast area among them.
#include <algorithm>

#include "content/ClipCatalogue.h"
#include "enemies/BlastEnemyScript.h"
#include "enemies/DamageByObjects.h"
#include "menus/SoundManager.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

class BlastTest : public EnemyTest {
protected:
    // The base set-up comes first because it prepares the world used here. The sound manager gets
    // its clips before the first frames run, so the explosion can later be found by name among the
    // clips played.
    void SetUp() override {
        EnemyTest::SetUp();
        Object& sounds = w.createObject("SoundManager");
        sounds.add<AudioSource>();
        sounds.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
        blast = &enemy("BlastEnemy", 0, -30, 30);
        fuse = blast->get<BlastEnemyScript>();
        frames(2);
    }
    // Looks the part up by name under the enemy; the result is dereferenced unchecked, so the name
    // must exist there.
    Object& part(const char* name) { return blast->transform().find(name)->object(); }
    Object* blast = nullptr;
    BlastEnemyScript* fuse = nullptr;
};

// Burning advances by lerptime times frame time, so a factor of 0 adds nothing however long the
// fuse stays lit. No fighter exists here, so the test lights it by hand.
TEST_F(BlastTest, AtLerptimeZeroTheFuseNeverBurns) {
    fuse->setFuse(0, {Color{1, 0, 0, 1}});
    Color start = model(*blast).get<RigRenderer>()->color;
    detect(*blast).isBlast = true;
    seconds(10);
    EXPECT_TRUE(detect(*blast).isBlast) << "still lit";
    EXPECT_FLOAT_EQ(fuse->fuseProgress(), 0);
    EXPECT_TRUE(model(*blast).activeSelf());
    EXPECT_EQ(model(*blast).get<RigRenderer>()->color, start);
    EXPECT_FALSE(ai(*blast).isDead);
}

TEST_F(BlastTest, OneLongFrameBurnsTheWholeFuseAndTheEnemyDiesPointSixSecondsLater) {
    const Color warning{1, 0.1f, 0.05f, 1};
    fuse->setFuse(1, {warning});
    detect(*blast).isBlast = true;
    // A single step of 1.5 s at lerptime 1 gives 1.5, enough to finish the fuse in one go.
    w.step(1.5f);  // lerptime x frame time >= 1
    EXPECT_FALSE(detect(*blast).isBlast);
    EXPECT_FLOAT_EQ(fuse->fuseProgress(), 0);
    Color now = model(*blast).get<RigRenderer>()->color;
    EXPECT_NEAR(now.r, warning.r, 1e-6f);
    EXPECT_NEAR(now.g, warning.g, 1e-6f);
    EXPECT_NEAR(now.b, warning.b, 1e-6f);
    EXPECT_FALSE(model(*blast).activeSelf());
    EXPECT_TRUE(part("BlastEffect").activeSelf());
    EXPECT_TRUE(part("GiveDamageBlast").activeSelf());
    EXPECT_EQ(audioRecorder().clipsPlayed(), std::vector<std::string>{"explosion"});

    // The two waits bracket the delay: still alive at 0.55 s, dead by 0.65 s.
    seconds(0.55f);
    EXPECT_FALSE(ai(*blast).isDead);
    seconds(0.1f);
    EXPECT_TRUE(ai(*blast).isDead);
    EXPECT_LE(health(*blast).currentHealth, 0);
}

// Each frame covers a share of what is left, so about e^-t remains after t seconds at lerptime 1.
// A tenth remains at ln 10 = 2.303 s, whereas a linear fuse would take 1 s.
TEST_F(BlastTest, AtASteadyRateTheFuseBurnsInAboutLnTenOverLerptime) {
    fuse->setFuse(1, {Color{1, 0, 0, 1}});
    detect(*blast).isBlast = true;
    double lit = w.time();
    while (model(*blast).activeSelf() && w.time() < lit + 10) frames(1);
    EXPECT_NEAR(w.time() - lit, std::log(10.0), 0.05);
}

TEST_F(BlastTest, SeeingThePlayerLightsTheFuseAndItBurnsOnAfterThePlayerLeaves) {
    Object& fighter = player(-60);
    frames(30);
    // The fighter has to appear on the side the enemy faces, and after 30 frames of movement that
    // is read rather than assumed.
    float dir = ai(*blast).FacingRight ? 1.0f : -1.0f;
    fighter.transform().setPosition({x(*blast) + dir * 1.4f, 0, 0});
    frames(2);
    EXPECT_TRUE(detect(*blast).isBlast);
    EXPECT_EQ(anim(*blast).currentState(), "Attack") << "it attacks as well";
    fighter.transform().setPosition({-60, 0, 0});
    seconds(4);
    EXPECT_FALSE(model(*blast).activeSelf());
}

TEST_F(BlastTest, AnEnemyBlowsUpOnceEvenWithThePlayerStandingInItsCircleAfterwards) {
    // Set before the fighter is built, so that it outlasts the blows and the blast and remains a
    // live target for a second fuse.
    prefs().setInt(keys::HpObtain, 100000);
    Object& fighter = player(-60);
    frames(30);
    float dir = ai(*blast).FacingRight ? 1.0f : -1.0f;
    fighter.transform().setPosition({x(*blast) + dir * 1.4f, 0, 0});
    seconds(8);  // the blast, the death 0.6 s later, and long enough for a second fuse to burn
    EXPECT_TRUE(ai(*blast).isDead);
    auto clips = audioRecorder().clipsPlayed();
    // Only explosions are counted, since other sounds may be recorded during the 8 s.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "explosion"), 1);
    EXPECT_FALSE(part("GiveDamageBlast").activeSelf());
    EXPECT_FALSE(detect(*blast).isBlast);
}

// --- damage objects -----------------------------------------------------------------------------

class DamageObjectTest : public EnemyTest, public ::testing::WithParamInterface<const char*> {};

// The fighter starts 20 units away, outside the 1.5 radius, so both entries are made by moving it.
// The first takes 25 from 200; a second leaves 150, or 175 for the blast area.
TEST_P(DamageObjectTest, BlastAreaHitsOnceAndAnyOtherHitsOnEveryEntryWithinItsLife) {
    const bool blastArea = std::string(GetParam()) == "GiveDamageBlast";
    Object& fighter = player(0);
    frames(30);
    PlayerHealth& hp = health(fighter);
    Object& area = buildDamageObject(w, GetParam(), nullptr, {20, 1, 0}, 1.5f, 25);
    area.setActive(true);
    frames(2);
    fighter.transform().setPosition({20, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(hp.currentHealth, 175);
    // Out and back in, well within the 0.3 s life.
    fighter.transform().setPosition({30, 0, 0});
    frames(2);
    fighter.transform().setPosition({20, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(hp.currentHealth, blastArea ? 175 : 150);
    // The blast area's collider is off after its hit, which is why coming back costs nothing.
    EXPECT_EQ(area.get<CircleCollider2D>()->enabled(), !blastArea);
    seconds(0.3f);
    EXPECT_FALSE(area.activeSelf()) << "gone 0.3 s after it started";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageObjectTest, ::testing::Values("GiveDamageBlast", "Sawblade"));

// The enemy's three positions are all 20, the centre of the area, so it overlaps the damage from
// the start.
TEST_F(EnemyTest, DamageObjectsHarmOnlyThePlayer) {
    Object& grunt = enemy("Enemy", 20, 20, 20);
    frames(2);
    Object& area = buildDamageObject(w, "Sawblade", nullptr, {20, 1, 0}, 1.5f, 25);
    area.setActive(true);
    frames(3);
    EXPECT_FLOAT_EQ(health(grunt).currentHealth, health(grunt).maxHealth);
}

}  // namespace
}  // namespace ff::test
