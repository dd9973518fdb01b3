// What the headless front end draws: sprites where the camera puts them, mirrored by a turn, interface
// images filled from the left, Chinese captions, placeholders for missing art.
#include <SDL_ttf.h>

#include "engine/frontend/SdlTextCache.h"
#include "engine/frontend/SdlView.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

SpriteRenderer& sprite(World& w, const char* art, Vec3 at, Vec2 size) {
    Object& o = w.createObject("Sprite");
    o.transform().setPosition(at);
    auto& s = o.add<SpriteRenderer>();
    s.sprite = Sprite{art};
    s.size = size;
    return s;
}

TEST_F(FrontEndTest, ScreenshotHasTheDrawingSizeAndTheSpriteWhereTheCameraSaysIt) {
    open(320, 180, testArt());
    camera({1, 0}, 5);  // 18 pixels per unit
    sprite(world, "test/red", {3, 1, 0}, {1, 1});
    Png png(shot());
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.w(), 320);
    EXPECT_EQ(png.h(), 180);
    // (3, 1) is 2 units right of the camera and 1 up: pixel (160 + 36, 90 - 18).
    EXPECT_TRUE(isRed(png.pixel(196, 72)));
    EXPECT_TRUE(isRed(png.pixel(196 - 7, 72 + 7)));  // still inside the 18-pixel square
    EXPECT_TRUE(isBlack(png.pixel(196 - 12, 72)));   // just outside it
    EXPECT_TRUE(isBlack(png.pixel(160, 90)));        // the camera's centre shows the background
    Vec2 p = world.findWithTag("MainCamera")->get<Camera>()->worldToScreen({3, 1, 0}, 320, 180);
    EXPECT_FLOAT_EQ(p.x, 196);
    EXPECT_FLOAT_EQ(p.y, 72);
}

TEST_F(FrontEndTest, TurnsAndNegativeScalesMirrorTheSprite) {
    open(320, 180, testArt());
    camera({0, 0}, 5);
    SpriteRenderer& s = sprite(world, "test/halves", {0, 0, 0}, {4, 2});
    struct Case {
        float yaw;
        float scaleX;
        bool mirrored;
    } cases[] = {
        {0, 1, false},  {180, 1, true},    // the fighter's two facings
        {110, 1, true}, {-110, 1, false},  // an enemy facing left, and facing right
        {0, -1, true},  {180, -1, false},  // a negative scale mirrors, twice is not at all
    };
    for (const Case& c : cases) {
        s.transform().setEulerAngles({0, c.yaw, 0});
        s.transform().setLocalScale({c.scaleX, 1, 1});
        Png png(shot());
        ASSERT_TRUE(png.ok());
        // The sprite spans x 124..196: sample a quarter in from each end.
        Rgb left = png.pixel(142, 90), right = png.pixel(178, 90);
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " scale x " + std::to_string(c.scaleX));
        EXPECT_TRUE(c.mirrored ? isBlue(left) : isRed(left));
        EXPECT_TRUE(c.mirrored ? isRed(right) : isBlue(right));
    }
}

// A sprite scaled absurdly large (a bad value in scene data) covers the view; turned, it goes through
// the software blitter, whose integer maths must not overflow (UBSan catches it).
TEST_F(FrontEndTest, AnAbsurdlyLargeSpriteCoversTheViewWithoutOverflow) {
    open(320, 180, testArt());
    camera({0, 0}, 5);
    SpriteRenderer& s = sprite(world, "test/red", {0, 0, 0}, {1e9f, 1e9f});
    for (float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        s.transform().setEulerAngles({0, 0, turn});
        Png png(shot());
        ASSERT_TRUE(png.ok());
        EXPECT_TRUE(isRed(png.pixel(160, 90)));
        EXPECT_TRUE(isRed(png.pixel(5, 5)));
    }
}

TEST_F(FrontEndTest, TiledSpritesRepeatWithoutSeams) {
    open(320, 180, testArt());
    camera({0, 0}, 4.7f);  // 19.15 pixels per unit: tile edges fall between pixels
    sprite(world, "test/tile", {-6.3f, -2.2f, 0}, {9.6f, 2.5f});  // a floor of 10 x 3 tiles
    sprite(world, "test/tile", {-6.3f, 0.3f, 0}, {9.6f, 1.0f});   // a strip on top of it
    Png png(shot());
    ASSERT_TRUE(png.ok());
    // Every pixel well inside the two pieces is red: no grid between tiles, no line between pieces.
    for (int y = 72; y < 129; ++y)
        for (int x = 42; x < 220; ++x) ASSERT_TRUE(isRed(png.pixel(x, y))) << x << "," << y;
    EXPECT_TRUE(isBlack(png.pixel(250, 100)));  // 9.6 units end at x 223
}

TEST(FacingTest, EachTurnFlipsThePictureOnce) {
    // Sweeps of the turns the game makes: the fighter 0 -> 180, an enemy -110 -> 110.
    auto flips = [](float from, float to) {
        int n = 0;
        bool last = facesLeft(from);
        for (int i = 1; i <= 200; ++i) {
            bool now = facesLeft(from + (to - from) * i / 200.0f);
            n += now != last;
            last = now;
        }
        return n;
    };
    EXPECT_EQ(flips(0, 180), 1);
    EXPECT_EQ(flips(-110, 110), 1);
    EXPECT_EQ(flips(110, 250), 1);  // the other way round, through 180
}

TEST_F(FrontEndTest, ImageFillAmountDrawsFromTheLeft) {
    open(320, 180, testArt());
    Object& canvas = world.createObject("Canvas");
    auto& c = canvas.add<Canvas>();
    c.referenceResolution = {320, 180};
    Object& bar = world.createObject("Bar", &canvas.transform());
    auto& r = bar.add<UiRect>();
    r.size = {200, 40};
    auto& img = bar.add<Image>();
    img.color = {1, 0, 0, 1};
    img.fillAmount = 0.25f;
    Png png(shot());
    ASSERT_TRUE(png.ok());
    // The bar spans x 60..260 at the centre row; a quarter is 60..110.
    EXPECT_TRUE(isRed(png.pixel(65, 90)));
    EXPECT_TRUE(isRed(png.pixel(105, 90)));
    EXPECT_FALSE(isRed(png.pixel(115, 90)));
    EXPECT_FALSE(isRed(png.pixel(255, 90)));
}

TEST_F(FrontEndTest, ChineseCaptionsRenderWithTheCjkFont) {
    open(320, 180, testArt());
    const std::string fontPath = files::dataRoot() + "/" + SdlTextCache::kDefaultFont;
    TTF_Font* font = TTF_OpenFontIndex(fontPath.c_str(), 32, 0);
    ASSERT_NE(font, nullptr) << "the CJK font " << fontPath << " is not in the data";
    for (Uint32 cp : {0x5173u, 0x5361u, 0x8840u, 0x91CFu, 0xFF1Au})  // 关 卡 血 量 ：
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << cp;
    TTF_CloseFont(font);

    Object& canvas = world.createObject("Canvas");
    canvas.add<Canvas>().referenceResolution = {320, 180};
    Object& label = world.createObject("Title", &canvas.transform());
    label.add<UiRect>().size = {300, 60};
    auto& t = label.add<Text>();
    t.text = "关卡 1 血量：";
    t.fontSize = 40;
    Png png(shot());
    ASSERT_TRUE(png.ok());
    int lit = 0, minX = 320, maxX = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (png.pixel(x, y).r > 128) {
                ++lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(lit, 400);          // strokes, not an empty line
    EXPECT_GT(maxX - minX, 180);  // six wide glyphs at 40 px, not a couple of boxes
}

// Art that cannot be had (no such sprite, an empty file, a file that is not a picture) is drawn as a
// magenta placeholder and named once in the log. Five pictures in the first frame: they are made on
// several threads, so a decoding failure happens off the main thread too.
TEST_F(FrontEndTest, ArtThatCannotBeReadIsDrawnAsAPlaceholderAndLoggedOnce) {
    open(320, 180, testArt());
    camera({0, 0}, 5);  // 18 pixels per unit
    const char* bad[] = {"test/nothing_here", "test/empty", "test/broken"};
    for (int i = 0; i < 3; ++i) sprite(world, bad[i], {-6.0f + 4 * i, 0, 0}, {2, 2});
    sprite(world, "test/red", {-4, 3, 0}, {1, 1});
    sprite(world, "test/halves", {4, 3, 0}, {2, 1});
    // More sizes of the broken picture, so that its decoding fails on the worker threads too.
    for (int i = 1; i <= 8; ++i) sprite(world, "test/broken", {-8.0f + 2 * i, -4, 0}, {0.2f * i, 0.2f * i});
    shot();
    Png png(shot());
    ASSERT_TRUE(png.ok());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(bad[i]);
        Rgb c = png.pixel(160 + (-6 + 4 * i) * 18, 90);
        EXPECT_GT(c.r, 120);  // magenta
        EXPECT_GT(c.b, 90);
        EXPECT_LT(c.g, 40);
        int lines = 0;
        for (const std::string& l : logLines) lines += l.find(std::string("\"") + bad[i] + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    EXPECT_TRUE(isRed(png.pixel(160 - 4 * 18, 90 - 3 * 18)));
}

}  // namespace
}  // namespace ff::test
