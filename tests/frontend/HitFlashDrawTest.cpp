// A rig with its hit flash on is drawn as a white silhouette over its parts, and as itself again once
// the flash is off.
#include "tests/frontend/FrontEndTestSupport.h"

#include "platform/render.h"

using namespace ff;
using namespace ff::test;

namespace {

TEST_F(FrontEndTest, AFlashedRigIsDrawnWhiteWhereItsPartsAre) {
    open(160, 160);
    camera({0, 1}, 1.2f);
    Object& o = world.createObject("Grunt");
    auto& rig = o.add<RigRenderer>();
    rig.rig = "enemy/grunt";
    rig.height = 2;
    world.step();
    struct Count {
        int lit = 0, white = 0;
    };
    auto count = [&](const char* name) {
        Png png(shot(name));
        Count c;
        for (int y = 0; y < png.h(); ++y)
            for (int x = 0; x < png.w(); ++x) {
                Rgb p = png.pixel(x, y);
                c.lit += p.r + p.g + p.b > 30;  // the background is black
                c.white += p.r > 245 && p.g > 245 && p.b > 245;
            }
        return c;
    };
    Count plain = count("plain.png");
    ASSERT_GT(plain.lit, 2000) << "the grunt is on screen";
    rig.flash = 1;
    Count flashed = count("flashed.png");
    EXPECT_NEAR(flashed.lit, plain.lit, plain.lit / 20) << "the same silhouette (its soft rim a little brighter)";
    EXPECT_GT(flashed.white, flashed.lit * 3 / 4) << "white but for the soft rim";
    EXPECT_LT(plain.white, plain.lit / 4);
    rig.flash = 0;
    Count after = count("after.png");
    EXPECT_EQ(after.white, plain.white);
}

}  // namespace
