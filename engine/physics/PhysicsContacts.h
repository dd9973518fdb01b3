// Contact buffering: Box2D reports begin/end while it steps (and while fixtures are destroyed); we
// record them and hand them to behaviours after the step, when the world is unlocked and callbacks may
// create and destroy freely.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics2d.h"

namespace ff {

struct ContactEvent {
    bool begin = true;
    bool trigger = false;    // either side is a sensor
    bool cancelled = false;  // an end followed by a begin of the same pair in one batch
    Ref<Collider2D> a, b;
    Vec2 normal;            // from a to b (solid begins only)
    Vec2 relativeVelocity;  // b's velocity minus a's, units/s
};

// Lets two fixtures collide when their layers do in the layers' collision matrix. Box2D's own filter
// bits are 16 wide; our layers are 32.
class LayerContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

class ContactBuffer : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;

    // Everything recorded so far, in order; the buffer starts empty again.
    std::vector<ContactEvent> take();
    // Drops everything (scene unload) and ignores new reports while dropping.
    void clear() { events_.clear(); }
    void setDropping(bool on) { dropping_ = on; }
    // Removes the recorded events that name this collider and returns them.
    std::vector<ContactEvent> takeEventsOf(const Collider2D* c);

private:
    void record(b2Contact* c, bool begin);
    std::vector<ContactEvent> events_;
    bool dropping_ = false;
};

// Calls onTriggerEnter2D/Exit2D or onCollisionEnter2D/Exit2D for each event, on both sides (each gets
// the other collider). Sides whose collider is gone or whose object is being destroyed are skipped.
void dispatchContacts(std::vector<ContactEvent>& batch);
// The same for one side only: the side that is not `dying`.
void dispatchToSurvivors(std::vector<ContactEvent>& batch, const Collider2D* dying);

}  // namespace ff
