// The engine behind platform/tween.h: every running tween of one world, advanced in the tween phase.
//
// Tweens live in one flat list. Nothing is erased while the list is walked: a finished or cancelled
// tween is marked and swept at the start of the next phase (and after the callbacks). Completion
// callbacks are queued during the walk and run after it, so they may start and cancel tweens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace ff {

class TweenSystem final : public WorldSystem {
public:
    enum class Kind : uint8_t { Move, Scale, Rotate, MoveLocal, Fill };
    enum AxisBits : uint8_t { kX = 1, kY = 2, kZ = 4, kXYZ = 7 };

    // What the start functions hand over. `values` holds the given axes (Fill uses values.x).
    struct Request {
        Kind kind = Kind::Move;
        Object* object = nullptr;
        Image* image = nullptr;  // Fill only
        uint8_t axes = kXYZ;
        Vec3 values;
        bool from = false;  // jump to `values` now and go back to the current state
        TweenParams params;
    };

    explicit TweenSystem(World& world) : world_(world) {}

    TweenId start(Request request);
    void cancel(TweenId id);
    void cancelAll(const Object& owner);
    bool isTweening(const Object& owner) const;
    int running() const;

    // Frame phase 5: advances every tween by dt seconds, then runs the callbacks that came due.
    void tween(float dt) override;

private:
    struct Tween {
        uint64_t id = 0;
        Ref<Object> object;
        Ref<Image> image;
        const Object* ownerRaw = nullptr;  // for cancelAll, compared only while `object` is alive
        Kind kind = Kind::Move;
        uint8_t axes = kXYZ;
        bool local = false;
        bool started = false;    // start and end values are known
        bool forward = true;     // the current play runs from -> to
        bool finished = false;   // completed or cancelled: swept later
        bool cancelled = false;  // a callback already due is dropped
        EaseType ease = EaseType::linear;
        LoopType loop = LoopType::none;
        int playsLeft = 1;        // including the current one; 0 = endless
        float time = 1;           // seconds per play
        float delayLeft = 0;      // seconds
        float t = 0;              // seconds into the current play
        uint64_t firstFrame = 0;  // the first frame whose tween phase advances it
        Vec3 from, to;            // the values at progress 0 and 1 (given axes only matter)
        Vec3 given;               // a "to" tween's target, resolved into `to` when it starts
        std::function<void()> onComplete;
    };
    struct Due {
        size_t index;  // into tweens_; the list is not swept while callbacks are due
        std::function<void()> fn;
        float leftover;  // seconds of the frame after the tween completed
        int depth;       // how many callbacks deep this one was started
    };

    // Advances one tween by dt; returns the seconds left over when it completed, or -1.
    float advance(Tween& tw, float dt);
    bool usable(Tween& tw);  // alive, not being destroyed; marks it finished otherwise
    Vec3 read(const Tween& tw) const;
    void write(Tween& tw, float progress);
    void begin(Tween& tw);  // resolves start and end values
    void sweep();
    void runDue();
    Tween* find(uint64_t id);
    // Move, scale and rotate tweens replace their owner's earlier ones of the same kind: those are found
    // through this index, not by a walk over every tween (a crowd of enemies turns hundreds a frame).
    static bool replaces(Kind k) { return k == Kind::Move || k == Kind::Scale || k == Kind::Rotate; }

    World& world_;
    std::vector<Tween> tweens_;
    std::vector<Due> due_;
    uint64_t nextId_ = 1;
    bool needSweep_ = false;  // some tween was marked finished since the last sweep
    // The ids of the replacing tweens in the list, by owner (a key is only compared, never followed).
    std::unordered_map<const Object*, std::vector<uint64_t>> byOwner_;
};

}  // namespace ff
