// A scene's first frame gathers every picture it needs and makes them together (on several threads),
// so it is complete at once: no picture is left to later frames or shown at a stand-in size.
#include "engine/art/ArtLibrary.h"
#include "platform/render.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

TEST_F(FrontEndTest, TheFirstFrameOfASceneMakesEveryPictureItNeedsAtItsSize) {
    open(320, 180, testArt());
    camera({0, 0}, 5);  // 18 pixels a unit
    // Twelve sizes of one picture: more new sizes than a later frame may make (the rest would borrow
    // the nearest size made, scaled).
    for (int i = 0; i < 12; ++i) {
        Object& o = world.createObject("Red" + std::to_string(i));
        o.transform().setPosition({-8.0f + 1.4f * static_cast<float>(i), 0, 0});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = Sprite{"test/red"};
        s.size = {0.5f + 0.1f * static_cast<float>(i), 0.5f + 0.1f * static_cast<float>(i)};  // 9, 11, 13 ... 29 px
    }
    Object& missing = world.createObject("Missing");
    missing.add<SpriteRenderer>().sprite = Sprite{"test/no_such_picture"};
    fe.draw(world);
    EXPECT_EQ(fe.art().rasterisations(), 12);
    EXPECT_EQ(fe.art().textureCount(), 12);
    EXPECT_FALSE(fe.art().collecting());
    // The missing one is reported once, as before, and drawn as a placeholder.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("test/no_such_picture") != std::string::npos; }),
              1);
    fe.draw(world);  // a steady frame makes nothing
    EXPECT_EQ(fe.art().rasterisations(), 12);
}

TEST_F(FrontEndTest, CollectedPicturesAreMadeInOneGoAndNotBefore) {
    open(64, 64, testArt());
    ArtLibrary& art = fe.art();
    art.beginCollect();
    EXPECT_FALSE(art.picture(fe.renderer(), "test/red", 10, 10));
    EXPECT_FALSE(art.picture(fe.renderer(), "test/red", 10, 10));  // asked twice, made once
    EXPECT_FALSE(art.picture(fe.renderer(), "test/halves", 20, 10));
    EXPECT_FALSE(art.tiled(fe.renderer(), "test/tile", 30, 30, 10, 10));  // its tile is gathered
    EXPECT_EQ(art.rasterisations(), 0);
    EXPECT_EQ(art.makeCollected(fe.renderer()), 3);
    ArtLibrary::Picture red = art.picture(fe.renderer(), "test/red", 10, 10);
    ASSERT_TRUE(red);
    EXPECT_EQ(red.w, 10);
    EXPECT_TRUE(red.opaque);
    EXPECT_TRUE(art.tiled(fe.renderer(), "test/tile", 30, 30, 10, 10));
    EXPECT_EQ(art.rasterisations(), 3);  // the tiling is composed from its tile, not rasterised
}

}  // namespace
}  // namespace ff::test
