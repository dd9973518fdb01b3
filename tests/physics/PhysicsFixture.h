// A small world for physics tests: one World per test, stepped at the fixed 0.02 s, plus a behaviour
// that writes down every contact callback it receives.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsImpl.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff::test {

// Records callbacks as "trigger+ Other", "trigger- Other", "hit+ Other", "hit- Other".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> hits;
    void onTriggerEnter2D(Collider2D& o) override { events.push_back("trigger+ " + o.object().name()); }
    void onTriggerExit2D(Collider2D& o) override { events.push_back("trigger- " + o.object().name()); }
    void onCollisionEnter2D(const Collision2D& c) override {
        events.push_back("hit+ " + c.object().name());
        hits.push_back(c);
    }
    void onCollisionExit2D(const Collision2D& c) override { events.push_back("hit- " + c.object().name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;  // one frame = exactly one fixed step

    void steps(int n) {
        for (int i = 0; i < n; ++i) w.step(kDt);
    }

    Object& make(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        Object& o = w.createObject(name, parent);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    Rigidbody2D& body(Object& o, BodyType t = BodyType::Dynamic, float mass = 1.0f) {
        auto& rb = o.add<Rigidbody2D>();
        rb.bodyType = t;
        rb.mass = mass;
        return rb;
    }
    BoxCollider2D& box(Object& o, Vec2 size, bool trigger = false) {
        auto& c = o.add<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    CircleCollider2D& circle(Object& o, float r, bool trigger = false) {
        auto& c = o.add<CircleCollider2D>();
        c.radius = r;
        c.isTrigger = trigger;
        return c;
    }
    // A static ground slab whose top is at y = 0.
    Object& ground(float width = 100.0f) {
        Object& g = make("Ground", {0, -0.5f});
        box(g, {width, 1});
        return g;
    }
    static b2Body* b2(Rigidbody2D& rb) { return rb.impl()->body; }

    World w;
};

}  // namespace ff::test
