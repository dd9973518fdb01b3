// The demo scene drawn headless: every sprite and rig it names exists, nothing is logged as missing, and
// the frame is written where FF_FRONTEND_SHOTS points (for people to look at).
#include <cstdlib>

#include "tests/frontend/DemoScene.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

TEST_F(FrontEndTest, DemoSceneDrawsWithoutMissingArt) {
    open(1280, 720);
    demo::build(world);
    for (int i = 0; i < 12; ++i) world.step();
    std::string path = shot("demo.png");
    for (const std::string& line : logLines) EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
    if (const char* out = std::getenv("FF_FRONTEND_SHOTS")) {
        std::filesystem::copy_file(path, std::filesystem::path(out) / "demo.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace ff::test
