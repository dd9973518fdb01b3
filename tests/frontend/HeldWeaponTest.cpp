// A sprite held in a rig's hand socket: at the hand, turned by its art's grip angle, in its art's
// proportions within its box, and under the forearm (the socket is marked "behind").
#include <cstdio>

#include "platform/render.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

class HeldWeaponTest : public FrontEndTest {
protected:
    // One arm: a torso at (0, 1) and a forearm from it that points forward (+x) for 1 unit at rest,
    // its hand socket at the end. The weapon is a 1 x 0.2 red bar gripped a quarter along, drawn
    // pointing right, held along the forearm (grip -90).
    std::string armArt() {
        std::filesystem::path art = dir / "arm_art";
        std::filesystem::create_directories(art);
        auto write = [&](const char* name, const std::string& text) {
            FILE* f = std::fopen((art / name).c_str(), "w");
            std::fputs(text.c_str(), f);
            std::fclose(f);
        };
        auto flat = [](const char* colour) {
            return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">") +
                   "<rect width=\"100\" height=\"100\" fill=\"" + colour + "\"/></svg>";
        };
        write("red.svg", flat("#ff0000"));
        write("green.svg", flat("#00ff00"));
        write("manifest.json", R"({"version": 1, "sprites": [
            {"name": "t/torso", "file": "green.svg", "size": [0.1, 0.1], "pivot": [0.5, 0.5]},
            {"name": "t/forearm", "file": "green.svg", "size": [0.2, 1.0], "pivot": [0.5, 1.0]},
            {"name": "t/weapon", "file": "red.svg", "size": [1.0, 0.2], "pivot": [0.25, 0.5], "grip_angle": -90}],
          "rigs": {"arm/0": {"parts": [
            {"part": "torso", "sprite": "t/torso", "parent": null, "offset": [0, 1], "z": 0},
            {"part": "forearm_front", "sprite": "t/forearm", "parent": "torso", "offset": [0, 0], "angle": 90, "z": 1}],
            "sockets": {"hand": {"part": "forearm_front", "offset": [0, -1], "behind": true},
                        "head_top": {"part": "torso", "offset": [0, 1]}}}}})");
        return art.string();
    }
};

TEST_F(HeldWeaponTest, AHeldWeaponIsInTheHandAlongItsGripInItsOwnProportionsUnderTheForearm) {
    open(320, 180, armArt());
    camera({1.5f, 1}, 1.8f);  // 50 pixels a unit; (x, y) lands on (160 + 50 (x - 1.5), 90 - 50 (y - 1))
    Object& fighter = world.createObject("Fighter");
    auto& rig = fighter.add<RigRenderer>();
    rig.rig = "arm";
    rig.height = 2;  // as the rig's natural height: one unit is one unit
    Object& weapon = world.createObject("Weapon", &fighter.transform());
    weapon.transform().setLocalPosition({1, 1, 0});      // the hand at rest
    weapon.transform().setLocalEulerAngles({0, 0, 90});  // turned as the forearm is at rest
    auto& held = weapon.add<SpriteRenderer>();
    held.sprite = Sprite{"t/weapon"};
    held.size = {2, 2};  // a box: the bar keeps its 5:1 shape inside it, 2 x 0.4
    held.socket = "hand";
    held.sortingOrder = 5;  // above the rig's own order, yet drawn under the forearm
    world.flush();
    Png png(shot());
    ASSERT_TRUE(png.ok());
    auto at = [&](float x, float y) {
        return png.pixel(static_cast<int>(160 + 50 * (x - 1.5f)), static_cast<int>(90 - 50 * (y - 1)));
    };
    // The bar runs along the forearm's line from 0.5 to 2.5 (gripped at a quarter of its 2 units).
    EXPECT_TRUE(isRed(at(2.0f, 1.0f)));
    EXPECT_TRUE(isRed(at(2.4f, 1.0f)));
    EXPECT_TRUE(isBlack(at(2.7f, 1.0f)));
    // Its own proportions: 0.4 tall, not the box's 2.
    EXPECT_TRUE(isRed(at(2.0f, 1.15f)));
    EXPECT_TRUE(isBlack(at(2.0f, 1.35f)));
    // Where bar and forearm overlap, the forearm is on top: the fist closes over the grip.
    EXPECT_TRUE(isGreen(at(0.75f, 1.0f)));
    EXPECT_TRUE(isRed(at(0.75f, 1.16f)));  // above the 0.2-wide forearm the bar shows
}

}  // namespace
}  // namespace ff::test
