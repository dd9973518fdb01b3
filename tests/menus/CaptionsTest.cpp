// One interface language: no caption of the splash, the menu (every panel open) or a level (every
// panel open) holds a Latin letter, except the frame counter's " FPS", which the game keeps as it is.
#include <string>
#include <vector>

#include "menus/ModalPanel.h"
#include "progress/SaveKeys.h"
#include "tests/menus/MenuFixture.h"

namespace ff::test {
namespace {

class CaptionsTest : public MenuTest {
protected:
    // Every label of the scene, shown or not, after a second with every panel open.
    std::vector<std::string> latinCaptions(const char* scene) {
        world.loadScene(scene);
        world.stepSeconds(1);
        for (auto& o : world.objects())
            if (o->get<ModalPanel>() || o->name() == "RateDialog" || o->name() == "Panel2") o->setActive(true);
        world.stepSeconds(1);
        EXPECT_EQ(world.sceneName(), scene);
        std::vector<std::string> out;
        int labels = 0;
        for (auto& o : world.objects()) {
            Text* t = o->get<Text>();
            if (!t) continue;
            ++labels;
            std::string s = t->text;
            if (s.size() >= 4 && s.ends_with(" FPS")) s.resize(s.size() - 4);
            for (char c : s)
                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                    out.push_back(o->name() + ": " + t->text);
                    break;
                }
        }
        EXPECT_GT(labels, 1) << "the scene was built";
        world.clear();
        return out;
    }
};

TEST_F(CaptionsTest, NoLatinLettersOnScreen) {
    runFirstRunInitialisation(prefs());
    fakeDevice().memoryMB = 512;  // the splash stays, with its notice
    for (const char* scene : {"Splash", "MainMenu", "Level1"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(latinCaptions(scene), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ff::test
