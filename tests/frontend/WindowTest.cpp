// In a window the frames are drawn on the CPU as headless ones are, and no GL driver is loaded: on a
// machine without a GPU, Mesa's software GL alone cost ~60 MB and ~100 ms at start.
#include <fstream>
#include <string>

#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

bool glDriverMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* lib : {"_dri.so", "libGLX_mesa", "libEGL_mesa", "libLLVM"})
            if (line.find(lib) != std::string::npos) return true;
    return false;
}

TEST_F(FrontEndTest, AWindowDrawsOnTheCpuWithoutLoadingGl) {
    // The offscreen video driver stands in for a display: it has real windows and window surfaces.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlFrontEnd::Options o;
    o.headless = false;
    o.width = 320;
    o.height = 180;
    o.artDir = testArt();
    std::string error;
    ASSERT_TRUE(fe.open(o, &error)) << error;
    EXPECT_FALSE(fe.headless());
    EXPECT_TRUE(fe.software());
    camera({0, 0}, 5);
    Object& s = world.createObject("Red");
    auto& sr = s.add<SpriteRenderer>();
    sr.sprite = Sprite{"test/red"};
    sr.size = {2, 2};
    ASSERT_TRUE(fe.pumpEvents(world));
    Png png(shot());
    ASSERT_TRUE(png.ok());
    EXPECT_GT(png.pixel(160, 90).r, 200);  // the same picture a headless frame has
    EXPECT_FALSE(glDriverMapped());
    fe.close();
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace ff::test
