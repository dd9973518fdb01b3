/*
 * Each builder starts from object(), which creates a named object under a parent and places it,
 * then adds and fills the components that kind of object needs. The UI side is layered: panel()
 * gives the rect and an optional picture, and button() and text() build on it. World-space pieces
 * such as solid() and groundStrip() pass no parent, so their coordinates are scene positions.
 * Builders keep no state and return a reference to the new object, or to its main component where
 * callers tune that instead.
 */
#include "content/Build.h"

namespace ff::build {

Object& object(World& w, std::string name, Transform* parent, Vec3 localPos) {
    Object& o = w.createObject(std::move(name), parent);
    o.transform().setLocalPosition(localPos);
    return o;
}

Object& canvas(World& w, std::string name, int sortingOrder, Transform* parent) {
    Object& o = object(w, std::move(name), parent);
    auto& c = o.add<Canvas>();
    c.sortingOrder = sortingOrder;
    // The root rect takes the canvas's reference size once, with anchor and pivot at the origin,
    // so children anchor within the whole reference area. Changing referenceResolution afterwards
    // does not resize this rect.
    auto& r = o.add<UiRect>();
    r.anchor = {0, 0};
    r.pivot = {0, 0};
    r.size = c.referenceResolution;
    return o;
}

Object& panel(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
              const std::string& sprite, Color color) {
    Object& o = object(w, std::move(name), parent);
    auto& r = o.add<UiRect>();
    r.anchor = anchor;
    r.offset = offset;
    r.size = size;
    // An opaque colour without a sprite adds no Image, so the panel is then only a layout rect. A
    // colour of alpha 0.5 without a sprite does add one.
    if (!sprite.empty() || color.a < 1) {
        auto& img = o.add<Image>();
        img.sprite = Sprite{sprite};
        img.color = color;
    }
    return o;
}

Object& button(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
               const std::string& sprite, std::function<void()> onClick) {
    Object& o = panel(w, std::move(name), parent, anchor, offset, size, sprite);
    // panel() can skip the Image when the sprite name is empty. A button gets one regardless, and
    // the check avoids adding a second.
    if (!o.get<Image>()) o.add<Image>().sprite = Sprite{sprite};
    o.add<Button>().onClick = std::move(onClick);
    return o;
}

Text& text(World& w, std::string name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
           const std::string& caption, float fontSize, Color color) {
    // The colour goes to the Text alone; no sprite or tint is passed to panel() for a background.
    Object& o = panel(w, std::move(name), parent, anchor, offset, size);
    auto& t = o.add<Text>();
    t.text = caption;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Object& solid(World& w, std::string name, Vec2 centre, Vec2 size, const std::string& spriteName, int layer,
              int sortingOrder) {
    Object& o = object(w, std::move(name), nullptr, {centre.x, centre.y, 0});
    o.setLayer(layer);
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.friction = 0.0f;  // walking moves the fighter directly; no friction to fight
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite{spriteName};
    sr.size = size;
    sr.centred = true;  // the picture covers the box, whatever the art's pivot
    sr.sortingOrder = sortingOrder;
    return o;
}

Object& groundStrip(World& w, std::string name, float x0, float x1, float yTop, float depth, int layer) {
    // The object sits at the middle of the box. For x0 = 0, x1 = 10, yTop = 2 and depth = 3 that
    // is (5, 0.5), and the box covers y from -1 to 2.
    Object& o = object(w, std::move(name), nullptr, {(x0 + x1) * 0.5f, yTop - depth * 0.5f, 0});
    o.setLayer(layer);
    auto& box = o.add<BoxCollider2D>();
    box.size = {x1 - x0, depth};
    box.friction = 0.0f;
    int n = 0;
    // The small margin absorbs rounding from repeated float steps: it stops an extra column at x1
    // and keeps the bottom row. The example above gives columns 0 to 9 and rows 1, 0 and -1, so 30
    // tiles.
    for (float x = x0; x < x1 - 1e-3f; x += 1.0f)
        for (float y = yTop - 1; y > yTop - depth - 1e-3f; y -= 1.0f) {
            Object& t = object(w, "Tile" + std::to_string(n++), &o.transform());
            // The loop counts in scene coordinates while the parent sits at the strip's centre, so
            // the position is set directly and not as a local offset.
            t.transform().setPosition({x, y, 0});  // tile art pivots at its bottom left
            auto& sr = t.add<SpriteRenderer>();
            // Only the first row starts at yTop - 1; later rows are lower and take the fill art.
            sr.sprite = Sprite{y >= yTop - 1 ? "world/ground_top" : "world/ground_fill"};
            sr.size = {1.03f, 1.03f};  // a hair of overlap hides seams between tiles
        }
    return o;
}

SpriteRenderer& sprite(World& w, std::string name, Transform* parent, Vec3 localPos, Vec2 size,
                       const std::string& spriteName, int sortingOrder) {
    Object& o = object(w, std::move(name), parent, localPos);
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite{spriteName};
    sr.size = size;
    sr.sortingOrder = sortingOrder;
    return sr;
}

ParticleSystem& particles(World& w, std::string name, Transform* parent, Vec3 localPos, const std::string& sprite,
                          Color color, int burst, float speed, float lifetime) {
    Object& o = object(w, std::move(name), parent, localPos);
    auto& p = o.add<ParticleSystem>();
    p.sprite = sprite;
    p.color = color;
    p.burst = burst;
    p.speed = speed;
    p.lifetime = lifetime;
    return p;
}

std::function<void()> callNamed(Behaviour& target, std::string method, int arg) {
    // The closure holds a Ref, tested on every call, so a click that arrives after the behaviour
    // is gone does nothing. The method is looked up by name at the click, not here.
    Ref<Behaviour> ref(target);
    return [ref, method = std::move(method), arg] {
        if (ref) ref->callMethod(method, arg);
    };
}

}  // namespace ff::build
