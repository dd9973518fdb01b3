// Value tweening: move, scale and rotate objects, slide a local position, run an image's fill.
//
// Two ways in, one engine behind them:
//   - transform tweens (moveTo/moveFrom, scaleTo/scaleFrom, rotateTo/rotateFrom) take the axes to drive
//     (x, y, z, any subset); axes left out are never written, so a move of x and y leaves z alone;
//   - value tweens (moveLocal, fillAmount) drive a whole local position or an Image's fillAmount.
// Both take a TweenParams: time, delay, easing curve, loop mode and count, world or local
// coordinates, a completion callback.
//
// Lifetime: a tween belongs to its object. It pauses while the object is inactive in the hierarchy and
// ends, without its callback, when the object (or the image) is destroyed or destruction is requested.
// cancel()/cancelAll() end tweens at once, without their callbacks.
//
// Timing: tweens advance in the tween phase of the frame (after animation, before late work). A tween
// started during a frame takes its first step in the next frame, so a 0.3 s tween started at world time
// T completes in the frame whose time reaches T + 0.3, as a wait(0.3) routine would. Time is never lost
// at the end of a play: the rest of the frame goes into the next loop play, and a tween started from a
// completion callback is advanced at once by the time left over from the tween that completed.
//
// Calling context: main thread. Completion callbacks run after every tween has stepped; they may start
// and cancel tweens freely (on any object, including their own).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/scene.h"
#include "platform/types.h"

namespace ff {

class Image;

// The 33 easing curves. The numbers are what scene data stores (linear is 21); keep the order.
enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear = 21,
    spring = 22,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch = 32,
};
inline constexpr int kEaseTypeCount = 33;

// The curve's value at t in [0, 1] (clamped). Every curve gives 0 at 0 and 1 at 1, except punch, which
// shakes out towards the end value and settles back at 0. Back, elastic and spring overshoot [0, 1].
float ease(EaseType type, float t);
// "easeInQuad" ... "punch"; empty for a number outside 0..32.
std::string_view easeName(EaseType type);
std::optional<EaseType> easeFromName(std::string_view name);

enum class LoopType : int {
    none = 0,      // play once
    loop = 1,      // restart from the beginning after each play
    pingPong = 2,  // play forward, then back, and so on
};

// Names a running tween. Zero is no tween (what the start functions return when nothing was started).
struct TweenId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TweenId&) const = default;
};

// Which axes a transform tween drives; the others are left as they are.
struct Axes {
    std::optional<float> x{}, y{}, z{};  // (initialisers keep {.x = 1} free of missing-field warnings)
};

struct TweenParams {
    float time = 1.0f;   // seconds for one play; 0 jumps to the end at the first step (and never loops)
    float delay = 0.0f;  // seconds before the first play
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    // With loop or pingPong: how many plays in all (each way of a ping-pong is one play); 0 = endless.
    int plays = 0;
    // moveTo/moveFrom and rotateTo/rotateFrom: the values are in the parent's coordinates. Scale is
    // always local; moveLocal is always local.
    bool local = false;
    // Runs once, after the last play. Never for an endless loop, a cancelled tween or a dead object.
    // It must not rely on other objects being alive: hold Refs.
    std::function<void()> onComplete{};
};

namespace tween {

// Transform tweens. A "to" tween reads its start when its delay has run out and goes to the given
// values; a "from" tween jumps to the given values at once and goes back to what the object had when
// the call was made. Rotation is in Euler degrees and turns the short way round on each axis.
// A new transform tween replaces a running one of the same kind (move, scale, rotate) on the same
// object when they share an axis; the replaced tween ends without its callback.
TweenId moveTo(Object& o, Axes to, TweenParams p = {});
TweenId moveFrom(Object& o, Axes from, TweenParams p = {});
TweenId scaleTo(Object& o, Axes to, TweenParams p = {});
TweenId scaleFrom(Object& o, Axes from, TweenParams p = {});
TweenId rotateTo(Object& o, Axes eulerDegrees, TweenParams p = {});
TweenId rotateFrom(Object& o, Axes eulerDegrees, TweenParams p = {});

// Value tweens: from the value at the start (after the delay) to `to`. They never replace each other:
// two fill tweens on one image both run, the later started writing last. `p.local` is ignored.
TweenId moveLocal(Object& o, Vec3 to, TweenParams p = {});
TweenId fillAmount(Image& image, float to, TweenParams p = {});  // the written value stays in [0, 1]

// Ends tweens at once, without their callbacks (also a callback already due in this frame).
void cancel(TweenId id);        // in the current world; unknown or finished ids are ignored
void cancelAll(Object& owner);  // every tween of the object (fill tweens of its images included)
bool isTweening(const Object& owner);
int running(World& world);  // tweens not yet finished or cancelled

}  // namespace tween

// Installs the tween phase into a world (called by installEngineSystems).
void installTweenSystem(World& world);

}  // namespace ff
