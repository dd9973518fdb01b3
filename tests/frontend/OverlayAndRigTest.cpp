// The debug overlay runs the behaviours' onGui inside an ImGui frame and draws it; character rigs stand
// at their drawn height and move with their animator.
#include <imgui.h>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SdlRigPoser.h"
#include "platform/animation.h"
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

TEST_F(FrontEndTest, TheOverlayDrawsWhatOnGuiAsks) {
    open(320, 180, testArt());
    auto& probe = world.createObject("Probe").add<GuiProbe>();
    world.step();  // onGui runs for behaviours that have started
    Png png(shot());
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(probe.frames, 1);
    int lit = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 80; ++x) lit += png.pixel(x, y).r + png.pixel(x, y).g + png.pixel(x, y).b > 60;
    EXPECT_GT(lit, 500);  // the window's title bar and button
    EXPECT_FALSE(probe.pressed);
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
