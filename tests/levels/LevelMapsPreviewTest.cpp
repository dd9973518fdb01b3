// A map preview frames the whole level: the camera on the map's middle showing its full height, the
// follow camera stopped, no interface left over the level, and every backdrop strip wide enough to
// fill the view of a map much wider than a screen.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "content/MapPreview.h"
#include "content/Parallax.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "player/CameraController.h"

using namespace ff;
using namespace ff::test;

namespace {

class LevelMapsPreviewTest : public LevelFixture {};

TEST_F(LevelMapsPreviewTest, FramesTheWholeMapWithoutTheInterface) {
    FixtureMap m;
    const std::string path = m.write(dir, "PreviewProbe");
    load(m, "PreviewProbe");
    frameWholeMap(w, path);
    w.step(kFrame);
    frameWholeMap(w, path);
    w.step(kFrame);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, FixtureMap::kH * 0.5f);
    const Vec3 at = cam->transform().position();
    EXPECT_FLOAT_EQ(at.x, FixtureMap::kW * 0.5f);
    EXPECT_FLOAT_EQ(at.y, FixtureMap::kH * 0.5f);
    for (CameraController* follow : w.findObjectsOfType<CameraController>()) EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(w.findObjectsOfType<Canvas>().empty());
    const auto strips = w.findObjectsOfType<Parallax>();
    ASSERT_FALSE(strips.empty());
    for (Parallax* p : strips)
        EXPECT_GE(p->tileWidth * p->transform().childCount(), FixtureMap::kW + 2 * p->tileWidth) << p->object().name();
}

TEST_F(LevelMapsPreviewTest, LeavesASceneWithoutAMapAsItIs) {
    FixtureMap m;
    load(m, "PreviewProbe");
    const Vec3 before = Camera::main()->transform().position();
    frameWholeMap(w, (dir / "Elsewhere.tmj").string());  // neither this scene's map nor one under the data root
    EXPECT_EQ(Camera::main()->transform().position().x, before.x);
    EXPECT_FALSE(w.findObjectsOfType<Canvas>().empty());
}

}  // namespace
