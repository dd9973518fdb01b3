/*
 * Reframes an already built level so that its whole map fits the view. It reloads the map for its
 * size and origin, stops the camera followers, centres the camera and hides the canvases. Backdrop
 * strips are then lengthened, and a later call adds nothing once they are wide enough.
 */
#include "content/MapPreview.h"

#include <filesystem>
#include <string>

#include "content/Build.h"
#include "content/Parallax.h"
#include "platform/maps.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "player/CameraController.h"

namespace ff {

namespace {

// Tiles added to each backdrop strip until it spans the framed view and one tile more on each side.
void widen(World& w, Parallax& layer, float viewWidth) {
    Transform& t = layer.transform();
    if (t.childCount() == 0) return;
    auto* first = t.child(0)->object().get<SpriteRenderer>();
    if (!first) return;
    int n = t.childCount();
    // Tiles 30 wide in a view of 100 need 160, so the strip grows to 6.
    while (layer.tileWidth * n < viewWidth + 2 * layer.tileWidth) {
        build::sprite(w, t.object().name() + "Tile" + std::to_string(n), &t, {}, first->size, first->sprite.name,
                      first->sortingOrder);
        ++n;
    }
}

}  // namespace

void frameWholeMap(World& w, const std::string& mapFile) {
    const std::string scene = w.sceneName();
    const bool own = !mapFile.empty() && std::filesystem::path(mapFile).stem().string() == scene;
    maps::MapData map;
    std::string error;
    if (own ? !maps::loadMap(mapFile, map, error) : !maps::loadDataMap(scene, map, error)) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // An enabled follower could move the camera off the framed position.
    for (CameraController* follow : w.findObjectsOfType<CameraController>()) follow->setEnabled(false);
    const float width = static_cast<float>(map.width), height = static_cast<float>(map.height);
    // Orthographic size is half the view's height: a map 40 high gives 20.
    cam->orthographicSize = height * 0.5f;
    cam->transform().setPosition({map.origin.x + width * 0.5f, map.origin.y + height * 0.5f, -10});
    for (Canvas* c : w.findObjectsOfType<Canvas>()) c->object().setActive(false);
    for (Parallax* p : w.findObjectsOfType<Parallax>()) widen(w, *p, width);
}

}  // namespace ff
