// The debug overlay runs the behaviours' onGui inside an ImGui frame and draws it; character rigs stand
// at their drawn height and move with their animator.
#include <imgui.h>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SdlRigPoser.h"
#include "engine/frontend/ImguiOverlay.h"
#include "menus/GraphicsQualitySetting.h"
#include "platform/animation.h"
#include "platform/device.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

struct GuiProbe : Behaviour {
    int frames = 0;
    bool pressed = false;
    void onGui() override {
        ++frames;
        ImGui::SetNextWindowPos({10, 10});
        ImGui::Begin("Quality");
        pressed |= ImGui::Button("High");
        ImGui::End();
    }
};

TEST_F(FrontEndTest, F1ShowsTheOverlayWithTheQualityButtonsAndF1AgainHidesIt) {
    open(320, 180, testArt());
    camera({0, 0}, 5);  // a black background
    auto& probe = world.createObject("Probe").add<GuiProbe>();
    world.createObject("DebugOverlay").add<GraphicsQualitySetting>();
    std::vector<std::string> labels;
    GraphicsQualitySetting::overlayButton = [&](const std::string& label) {
        labels.push_back(label);
        return ImguiOverlay::button(label);
    };
    world.step();  // onGui runs for behaviours that have started
    auto lit = [&](const char* name) {
        Png png(shot(name));
        EXPECT_TRUE(png.ok());
        int n = 0;
        for (int y = 10; y < 60; ++y)
            for (int x = 10; x < 80; ++x) n += png.pixel(x, y).r + png.pixel(x, y).g + png.pixel(x, y).b > 60;
        return n;
    };
    auto pressF1 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F1;
        push(e);
        fe.pumpEvents(world);
    };

    EXPECT_EQ(lit("hidden.png"), 0);
    EXPECT_EQ(probe.frames, 0);
    pressF1();
    EXPECT_TRUE(fe.overlayVisible());
    shot("first.png");  // ImGui measures a window that sizes itself on its first frame, shows it from the next
    labels.clear();
    EXPECT_GT(lit("shown.png"), 500);  // the window's title bar, the frame time and the buttons
    EXPECT_EQ(probe.frames, 2);
    EXPECT_EQ(labels, device().qualityNames());
    EXPECT_FALSE(probe.pressed);
    pressF1();
    EXPECT_EQ(lit("hidden-again.png"), 0);
    EXPECT_EQ(probe.frames, 2);
    GraphicsQualitySetting::overlayButton = nullptr;
}

class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(art.load(std::string(FF_DATA_DIR) + "/art", &error)) << error;
        rig = art.rig("fighter", 0);
        ASSERT_NE(rig, nullptr);
        installEngineSystems(world);
    }
    ArtLibrary art;
    const RigLayout* rig = nullptr;
    World world;
};

TEST_F(RigTest, TheHeadTopIsAtTheDrawnHeightAtRest) {
    std::vector<PosedPart> parts;
    for (float height : {2.0f, 3.5f}) {
        SdlRigPoser::solve(*rig, nullptr, height, parts);
        PosedPart top;
        ASSERT_TRUE(SdlRigPoser::socket(*rig, parts, height, "head_top", top));
        EXPECT_NEAR(top.pos.y, height, 1e-3f);
    }
}

TEST_F(RigTest, APunchReachesTheFrontHandForward) {
    Object& o = world.createObject("Player");
    auto& anim = o.add<Animator>();
    anim.controllerName = "player";
    world.flush();
    ASSERT_TRUE(anim.hasState("Punch"));
    std::vector<PosedPart> rest, punch;
    SdlRigPoser::solve(*rig, nullptr, 2, rest);
    anim.play("Punch");
    anim.advance(0.15f);  // at the hit
    SdlRigPoser::solve(*rig, &anim, 2, punch);
    PosedPart handRest, handPunch;
    ASSERT_TRUE(SdlRigPoser::socket(*rig, rest, 2, "hand", handRest));
    ASSERT_TRUE(SdlRigPoser::socket(*rig, punch, 2, "hand", handPunch));
    EXPECT_GT(handPunch.pos.x, handRest.pos.x + 0.5f);  // the arm is out in front
}

}  // namespace
}  // namespace ff::test
