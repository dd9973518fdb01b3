// The rate-us dialog and the privacy notice.
#include <string>

#include "content/MenuPanels.h"
#include "menus/PrivacyPolicyLink.h"
#include "tests/menus/MenuFixture.h"

namespace ff::test {
namespace {

// Checks when the rate-us dialog appears and what its buttons save, then how the privacy notice is
// accepted and which address its link opens. The rating tests build just the panel on a bare
// canvas and move time past its two-second delay, while the notice is tested in the whole main
// menu. Saved prefs carry the answers from one scene load to the next, so clearing the world but
// keeping the prefs stands for a restart.
class RateAndPrivacyTest : public MenuTest {
protected:
    // A scene of that name with a canvas holding the rate-us panel.
    void sceneWithRatePanel(const std::string& scene) {
        // A scene that is already registered keeps its own builder. A missing name gets an empty
        // one, since the panel needs only the canvas made below.
        if (!sceneExists(scene)) registerScene(scene, [](World&) {});
        world.loadScene(scene);
        Object& canvas = world.createObject("Canvas");
        canvas.add<Canvas>();
        menu::buildRateUsPanel(world, &canvas.transform());
        world.step();
    }
    bool dialogUp() { return world.find("RateDialog") != nullptr; }
};

TEST_F(RateAndPrivacyTest, TheDialogComesTwoSecondsInExceptInTheFirstTwoLevelsAndOnceRated) {
    struct Case {
        const char* scene;
        int rated;
        bool shown;
    };
    for (Case c : {Case{"Level1", 0, false}, Case{"Level2", 0, false}, Case{"Level3", 0, true},
                   Case{"Level3", 1, false}, Case{"MainMenu", 0, true}}) {
        SCOPED_TRACE(std::string(c.scene) + " rated " + std::to_string(c.rated));
        // The old objects go before the prefs are replaced, so no dialog or timer from the
        // previous case reaches this one.
        world.clear();
        setPrefs(makeMemoryPrefs());
        returning();
        prefs().setInt("Rateus", c.rated);
        sceneWithRatePanel(c.scene);
        // The two waits bracket the delay: at 1.9 s no case may show the dialog, and at 2.1 s only
        // the expected ones do.
        world.stepSeconds(1.9f);
        EXPECT_FALSE(dialogUp());
        world.stepSeconds(0.2f);
        EXPECT_EQ(dialogUp(), c.shown);
    }
}

TEST_F(RateAndPrivacyTest, RatingOpensTheStorePageOnceAndForAllDecliningOnlyForNow) {
    returning();
    sceneWithRatePanel("Level3");
    world.stepSeconds(2.1f);
    click("RateLaterBtn");
    EXPECT_FALSE(dialogUp());
    // Declining leaves the flag at 0, which is why the same level asks again after the reload
    // below.
    EXPECT_EQ(prefs().getInt("Rateus"), 0);
    EXPECT_TRUE(fakeDevice().openedURLs.empty());

    world.clear();
    sceneWithRatePanel("Level3");  // the next start asks again
    world.stepSeconds(2.1f);
    ASSERT_TRUE(dialogUp());
    click("RateBtn");
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(prefs().getInt("Rateus"), 1);
    EXPECT_EQ(fakeDevice().openedURLs, (std::vector<std::string>{"market://details?id=com.fistfall.game"}));

    world.clear();
    sceneWithRatePanel("Level3");
    // Well past the two seconds, so the dialog is absent because of the saved rating and not
    // because it is still waiting.
    world.stepSeconds(3);
    EXPECT_FALSE(dialogUp());
}

TEST_F(RateAndPrivacyTest, AFreshInstallAcceptsTheNoticeWithoutATapAndItsLinkOpensThePolicy) {
    // Without returning() the prefs are empty, so opening the menu goes through the first-run
    // path.
    openMenu();
    EXPECT_EQ(prefs().getInt("PP"), 1);
    EXPECT_EQ(active("PrivacyNotice"), nullptr);
    EXPECT_NE(active("Home"), nullptr) << "accepting reveals the menu";
    EXPECT_NE(active("CoinBar"), nullptr);

    click("PrivacyBtn");  // shown again later, it stays up and offers its link
    ASSERT_NE(active("PrivacyNotice"), nullptr);
    // Drops the sound of the PrivacyBtn press, so the list below holds the link's click alone.
    audioRecorder().clear();
    click("PolicyLinkBtn");
    EXPECT_EQ(fakeDevice().openedURLs, (std::vector<std::string>{"https://fistfall.example/policy.php"}));
    EXPECT_EQ(clips(), (std::vector<std::string>{"ui_click"}));
    click("AcceptBtn");
    EXPECT_EQ(active("PrivacyNotice"), nullptr);
}

TEST_F(RateAndPrivacyTest, ThePolicyAddressTakesOnlyAHostName) {
    struct Case {
        const char* host;
        bool taken;
    };
    // A port after the host is accepted. A path, a space, a second colon or a leading hyphen makes
    // the call return false.
    for (Case c :
         {Case{"policies.fistfall.example", true}, Case{"localhost:8443", true}, Case{"evil.example/x?y", false},
          Case{"a b", false}, Case{"", false}, Case{"x.example:80:81", false}, Case{"-x.example", false}}) {
        SCOPED_TRACE(c.host);
        // Each case starts from the default, so a refused host must leave the default in place.
        // Without this, the case after "localhost:8443" would still read that accepted host.
        setPrivacyPolicyAddress(kDefaultPrivacyPolicyAddress);
        EXPECT_EQ(setPrivacyPolicyAddress(c.host), c.taken);
        EXPECT_EQ(privacyPolicyUrl(),
                  "https://" + std::string(c.taken ? c.host : kDefaultPrivacyPolicyAddress) + "/policy.php");
    }
    // The address is global and would otherwise stay changed for later tests.
    setPrivacyPolicyAddress(kDefaultPrivacyPolicyAddress);
}

}  // namespace
}  // namespace ff::test
