#include "player/CameraController.h"

#include <algorithm>

namespace ff {

namespace {
constexpr float kDefaultSize = 9.5f;  // the zoom of the first level after the app starts
constexpr float kCameraZ = -10;
}  // namespace

void CameraController::awake() {
    instance = Ref<CameraController>(this);
    Camera* main = Camera::main();
    cam = Ref<Camera>(main ? main : object().get<Camera>());
}

void CameraController::start() {
    if (cam) cam->orthographicSize = isValueChange ? camervalue : kDefaultSize;
}

void CameraController::lateUpdate() {
    Object* t = target.get();
    if (!isFollow || !t) return;
    // The pull is tied to the physics step, not the frame: 0.1 at 0.02 s whatever the frame rate.
    float a = std::clamp(world().fixedDeltaTime() * 5, 0.0f, 1.0f);
    Vec3 p = transform().position();
    Vec3 goal = t->transform().position();
    p = p + (goal - p) * a;
    transform().setPosition({p.x, p.y - Offsets, kCameraZ});
}

void CameraController::sizeCam(int z) {
    if (!cam) return;
    switch (z) {
        case 2:
            cam->orthographicSize = 11.5f;
            break;
        case 1:
            cam->orthographicSize = 10.5f;
            break;
        case 0:
            cam->orthographicSize = kDefaultSize;
            break;
        default:
            break;
    }
    camervalue = cam->orthographicSize;
    isValueChange = true;
}

}  // namespace ff
