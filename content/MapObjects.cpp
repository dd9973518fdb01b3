/*
 * Keeps one table from class name to kind and reads typed property values for the builders. Kinds
 * are registered first; the map check and the scene builder then look them up by an object's
 * class. The readers return the caller's fallback when a property is absent and do not check its
 * type, so they rely on the map check having run.
 */
#include "content/MapObjects.h"

#include <map>

#include "platform/log.h"

namespace ff {

namespace {
// A static inside the function exists from the first call, whichever caller comes first.
std::map<std::string, MapObjectKind, std::less<>>& table() {
    static std::map<std::string, MapObjectKind, std::less<>> t;
    return t;
}
}  // namespace

void registerMapObjectKind(std::string cls, MapObjectKind kind) {
    if (table().count(cls)) {
        log::message("map object kind '" + cls + "' is registered twice; the first one stays");
        return;
    }
    table().emplace(std::move(cls), std::move(kind));
}

const MapObjectKind* findMapObjectKind(std::string_view cls) {
    auto it = table().find(cls);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> mapObjectKindNames() {
    std::vector<std::string> names;
    for (auto& [name, kind] : table()) names.push_back(name);
    return names;
}

float MapBuild::number(const maps::MapObject& o, std::string_view name, float absent) const {
    const maps::Property* p = o.property(name);
    // An Int property keeps its value in i, so it is converted here.
    return p ? static_cast<float>(p->type == maps::Property::Type::Int ? p->i : p->f) : absent;
}

int MapBuild::integer(const maps::MapObject& o, std::string_view name, int absent) const {
    const maps::Property* p = o.property(name);
    return p ? p->i : absent;
}

bool MapBuild::flag(const maps::MapObject& o, std::string_view name, bool absent) const {
    const maps::Property* p = o.property(name);
    return p ? p->b : absent;
}

std::string MapBuild::text(const maps::MapObject& o, std::string_view name, std::string absent) const {
    const maps::Property* p = o.property(name);
    return p ? p->s : absent;
}

const maps::MapObject* MapBuild::ref(const maps::MapObject& o, std::string_view name) const {
    const maps::Property* p = o.property(name);
    // Id 0 means no object is referenced.
    return p && p->i != 0 ? map.object(p->i) : nullptr;
}

}  // namespace ff
