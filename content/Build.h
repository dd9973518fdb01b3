// Small builders the scene and template code uses to assemble object trees in a few lines.
#pragma once

#include <functional>
#include <string>

#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff::build {

Object& object(World& w, std::string name, Transform* parent = nullptr, Vec3 localPos = {});
// A screen-overlay canvas with a 1280x720 reference resolution matched halfway between width and height.
Object& canvas(World& w, std::string name, int sortingOrder = 0, Transform* parent = nullptr);
// A UI element: rect within the parent (anchor 0..1, offset and size in reference pixels).
Object& panel(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
              const std::string& sprite = "", Color color = {});
Object& button(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
               const std::string& sprite, std::function<void()> onClick);
Text& text(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
           const std::string& caption, float fontSize, Color color = {});
// A static solid box (ground, platform) drawn with a sprite, on the given layer.
Object& solid(World& w, std::string name, Vec2 centre, Vec2 size, const std::string& sprite, int layer,
              int sortingOrder = 0);
// A solid ground strip from x0 to x1 whose surface is at yTop: one collider, drawn with 1x1 surface tiles
// over fill tiles `depth` units deep.
Object& groundStrip(World& w, std::string name, float x0, float x1, float yTop, float depth, int layer);
SpriteRenderer& sprite(World& w, std::string name, Transform* parent, Vec3 localPos, Vec2 size,
                       const std::string& spriteName, int sortingOrder = 0);
ParticleSystem& particles(World& w, std::string name, Transform* parent, Vec3 localPos, const std::string& sprite,
                          Color color, int burst, float speed, float lifetime);

// Calls a named method of a behaviour if it still exists (button bindings that name a method).
std::function<void()> callNamed(Behaviour& target, std::string method, int arg = 0);

}  // namespace ff::build
