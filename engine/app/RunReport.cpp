#include "engine/app/RunReport.h"

#include <nlohmann/json.hpp>

#include "platform/prefs.h"
#include "platform/scene.h"

namespace ff {

std::string savedStateJson(Prefs& store) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& e : store.entries()) {
        if (e.isFloat)
            j[e.key] = e.f;
        else
            j[e.key] = e.i;
    }
    return j.dump();
}

std::string sceneJson(World& world) {
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        Vec3 p = o->transform().position();
        objs.push_back({{"name", o->name()}, {"tag", o->tag()}, {"x", p.x}, {"y", p.y}});
    }
    return nlohmann::json{{"scene", world.sceneName()}, {"objects", objs}}.dump();
}

}  // namespace ff
