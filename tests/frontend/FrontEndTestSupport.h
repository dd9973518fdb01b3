// A headless front end over a fresh world, the log captured, and pixels read back from screenshots.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/frontend/SdlFrontEnd.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace ff::test {

// Gives front-end tests a world, a windowless front end and a way to look at the resulting pixels.
// A test usually writes the test art, opens the front end, places a camera and objects, then takes
// a shot and loads the written PNG to sample colours. Input tests instead place made-up events on
// SDL's queue for the front end to collect. The log is captured from setup until teardown, so
// messages from opening and drawing can be checked too.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
// Pure colours as drawn, allowing for blending at the edges.
inline bool isRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
inline bool isGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
inline bool isBlue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }
// The colour tests leave gaps between them: a half-blended red edge over black, about (128, 0, 0),
// is neither red nor black. Sample a few pixels away from edges.
inline bool isBlack(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }

// A decoded PNG; pixel() reads one colour.
class Png {
public:
    // A file that cannot be loaded leaves the pointer null, which ok() reports.
    explicit Png(const std::string& path) : s_(IMG_Load(path.c_str())) {
        if (s_) {
            // The conversion fixes the byte order in memory as red, green, blue, alpha on any
            // machine, which pixel() relies on. If it fails, the pointer becomes null and ok() is
            // false.
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s_);
            s_ = c;
        }
    }
    ~Png() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_ ? s_->w : 0; }
    int h() const { return s_ ? s_->h : 0; }
    // Call it only when ok() is true and with x and y inside the picture. Rows are stepped by
    // pitch, in bytes, because a row may be padded beyond its 4 bytes a pixel. Alpha is dropped.
    Rgb pixel(int x, int y) const {
        auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* s_;
};

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink goes in first, so that everything logged by the later steps is kept.
        setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("ff_frontend_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        installEngineSystems(world);
        // Input state lives outside the fixture, so keys or touches left by an earlier test are
        // cleared here.
        input::reset();
    }
    // The front end closes and the world empties while the sink is still in place, so their last
    // messages have somewhere to go. The folder is removed last, and a failure to remove it is
    // ignored.
    void TearDown() override {
        fe.close();
        world.clear();
        setLogSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // A tiny art folder of flat-coloured test pictures, so pixel checks do not depend on the game's art:
    // "test/red" (1 x 1 unit), "test/halves" (2 x 1 units, red left half, blue right half), "test/tile"
    // (red, 1 x 1 unit, repeating both ways); "test/empty" and "test/broken", whose files (a zero-length
    // SVG, and a PNG that is not one) cannot be decoded.
    std::string testArt() {
        // Call this before open() and pass it the returned path.
        std::filesystem::path art = dir / "art";
        std::filesystem::create_directories(art);
        auto write = [&](const char* name, const std::string& text) {
            FILE* f = std::fopen((art / name).c_str(), "w");
            std::fputs(text.c_str(), f);
            std::fclose(f);
        };
        const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
        write("red.svg",
              head + "width=\"100\" height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>");
        write("halves.svg", head +
                                "width=\"200\" height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                                "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
        write("empty.svg", "");
        write("broken.png", "not a picture at all");
        // The tile entry reuses the red file but has its pivot at a corner, so it extends right
        // and up from its position, while the others are centred on theirs. Each unit of size
        // matches 100 SVG pixels.
        write("manifest.json", R"({"version": 1, "sprites": [
            {"name": "test/empty", "file": "empty.svg", "size": [1, 1], "pivot": [0.5, 0.5]},
            {"name": "test/broken", "file": "broken.png", "size": [1, 1], "pivot": [0.5, 0.5]},
            {"name": "test/red", "file": "red.svg", "size": [1, 1], "pivot": [0.5, 0.5]},
            {"name": "test/halves", "file": "halves.svg", "size": [2, 1], "pivot": [0.5, 0.5]},
            {"name": "test/tile", "file": "red.svg", "size": [1, 1], "pivot": [0, 0], "tile": "xy"}]})");
        return art.string();
    }
    // The assertion needs a void function, and a failure leaves only this function, not the
    // calling test.
    void open(int w = 320, int h = 180, std::string artDir = "") {
        SdlFrontEnd::Options o;
        o.headless = true;
        o.width = w;
        o.height = h;
        // An empty folder name keeps the front end's default art.
        if (!artDir.empty()) o.artDir = artDir;
        std::string error;
        ASSERT_TRUE(fe.open(o, &error)) << error;
    }
    // Draws the world and reads the frame back.
    std::string shot(const std::string& name = "frame.png") {
        fe.draw(world);
        std::string path = (dir / name).string();
        std::string error;
        // A failed screenshot is recorded but the path is still returned, so callers check ok() on
        // the loaded picture. Reusing the default name overwrites the previous frame.
        EXPECT_TRUE(fe.screenshot(path, &error)) << error;
        return path;
    }
    // The size is half the view's height: 5 in a 180-pixel frame gives 180 / 10 = 18 pixels a
    // unit. The black background is what isBlack() expects where nothing is drawn.
    Object& camera(Vec2 at, float orthoSize) {
        Object& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({at.x, at.y, -10});
        auto& c = o.add<Camera>();
        c.orthographicSize = orthoSize;
        c.background = {0, 0, 0, 1};
        return o;
    }
    // SDL copies the event into its queue and returns 1 when it was added; 0 means a filter
    // dropped it. It has no effect until the queue is read.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Meant for button presses and releases, since it fills the button part of the event. Device 0
    // marks a real mouse, not one SDL imitates from touch.
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Takes pixels, but SDL carries touches as fractions of the window: x 160 in a 320-wide view
    // becomes 0.5. The front end must be open for its size to be known. All fingers share one
    // touch device and differ by finger number.
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / fe.width();
        e.tfinger.y = y / fe.height();
        push(e);
    }
    // Only the key code is filled in, not the scancode, and the state is made to agree with the
    // event type.
    void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }

    // Members are destroyed in reverse order, so the log lines go first; teardown must have closed
    // the front end and removed the sink by then.
    World world;
    SdlFrontEnd fe;
    std::filesystem::path dir;
    std::vector<std::string> logLines;
};

}  // namespace ff::test
