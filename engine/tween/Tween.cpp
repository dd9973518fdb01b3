// The easing curves and the tween start functions of platform/tween.h (the engine is TweenSystem).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/tween/TweenSystem.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace ff {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Polynomial families: t^n in, its mirror out, and the two halves joined at 0.5.
float ipow(float t, int n) {
    // Starts at t itself, so n must be 1 or more; the curves pass 2 to 5.
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float inPow(float t, int n) { return ipow(t, n); }
float outPow(float t, int n) { return 1 - ipow(1 - t, n); }
float inOutPow(float t, int n) {
    // The factor brings the first half to 0.5 at the middle: with n = 3, 4 * 0.125 = 0.5, and the
    // second half starts there too, at 1 - 1 / 2. At t = 0.25 the result is 0.0625, at 0.75 it is
    // 0.9375.
    return t < 0.5f ? static_cast<float>(1 << (n - 1)) * ipow(t, n) : 1 - ipow(2 - 2 * t, n) / 2;
}

float outBounce(float t) {
    // Four parabolic hops, each lower than the last; 7.5625 = 2.75^2 makes the first one reach 1 at 1/2.75.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t to the middle of the hop, where the curve is lowest at 0.75. The hop's ends lie
        // 0.5 / 2.75 away, which adds 0.25 and returns to 1, so the pieces meet without a jump;
        // the later hops work the same way with smaller dips.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The back curves pull back by about 10% before they go (s = 1.70158 gives that overshoot).
constexpr float kBack = 1.70158f;
// Each half of the in-out curve is halved in height, so it needs a larger s for the same 10%:
// about 2.59 makes the cubic dip to -0.2, which the division by 2 turns into -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Elastic: a sine of period 0.3 (in) or 0.225 (in-out) under an exponential envelope.
constexpr float kElasticPeriod = 2 * kPi / 3;
// Multiplies the sine's argument and is not itself the period: 20 * t grows by 4.5, one full turn,
// each time t grows by 0.225.
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// Expects t within 0 to 1, which ease() ensures: outside it the circ curves would take the root of
// a negative number. Results may leave that range, as the back, elastic, spring and punch curves
// do.
float curve(EaseType e, float t) {
    switch (e) {
        case EaseType::easeInQuad:
            return inPow(t, 2);
        case EaseType::easeOutQuad:
            return outPow(t, 2);
        case EaseType::easeInOutQuad:
            return inOutPow(t, 2);
        case EaseType::easeInCubic:
            return inPow(t, 3);
        case EaseType::easeOutCubic:
            return outPow(t, 3);
        case EaseType::easeInOutCubic:
            return inOutPow(t, 3);
        case EaseType::easeInQuart:
            return inPow(t, 4);
        case EaseType::easeOutQuart:
            return outPow(t, 4);
        case EaseType::easeInOutQuart:
            return inOutPow(t, 4);
        case EaseType::easeInQuint:
            return inPow(t, 5);
        case EaseType::easeOutQuint:
            return outPow(t, 5);
        case EaseType::easeInOutQuint:
            return inOutPow(t, 5);
        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case EaseType::easeInExpo:
            // 2^-10 is about 0.001, not 0, so the start is set by hand; the out curve has the same
            // gap at 1.
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case EaseType::easeOutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case EaseType::easeInOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case EaseType::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        case EaseType::linear:
            return t;
        case EaseType::spring:
            // A damped spring let go at 0: overshoots by about 11% near 0.3 and rings out by 1.
            return t >= 1 ? 1 : 1 - std::exp(-6 * t) * std::cos(3 * kPi * t) * (1 - t);
        case EaseType::easeInBounce:
            return 1 - outBounce(1 - t);
        case EaseType::easeOutBounce:
            return outBounce(t);
        case EaseType::easeInOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case EaseType::easeInBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::easeOutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case EaseType::easeInOutBack: {
            float u = 2 * t;
            // u runs from 0 to 1 in this half and, once 2 is taken off, from -1 to 0 in the other;
            // the halves meet at 0.5.
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case EaseType::easeInElastic:
            // The formula alone gives about -0.0005 at t = 0, so the ends are fixed to land
            // exactly on 0 and 1.
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
        case EaseType::easeOutElastic:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
        case EaseType::easeInOutElastic:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            // At the middle the sine's argument is -pi / 2 and the envelope is 1, so both halves
            // give 0.5.
            return t < 0.5f ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod) / 2
                            : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod) / 2 + 1;
        case EaseType::punch:
            // Two and a half swings under a decaying envelope: out to about 0.7 of the way at 0.09, back
            // past the start, and settled at the start at 1.
            return t <= 0 || t >= 1 ? 0 : std::sin(5 * kPi * t) * std::exp(-4 * t);
    }
    // Reached by a value cast from outside the enum, which then eases linearly.
    return t;
}

// The order has to match EaseType: easeName indexes by the enum value and easeFromName casts the
// index back, so a new curve goes at the same place in both.
constexpr std::array<std::string_view, kEaseTypeCount> kEaseNames{
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

TweenSystem* systemOf(World& w, const Object& o) {
    auto* s = w.system<TweenSystem>();
    if (!s) log::message("Tween not started on '" + o.name() + "': the world has no tween phase");
    return s;
}

// Tests whether an axis was given, not its value: x = 0 sets the bit, a missing x does not.
uint8_t axisBits(const Axes& a) {
    return static_cast<uint8_t>((a.x ? TweenSystem::kX : 0) | (a.y ? TweenSystem::kY : 0) |
                                (a.z ? TweenSystem::kZ : 0));
}

TweenId startTransform(TweenSystem::Kind kind, Object& o, const Axes& a, bool from, TweenParams&& p) {
    TweenSystem* s = systemOf(o.world(), o);
    if (!s) return {};
    TweenSystem::Request request;
    request.kind = kind;
    request.object = &o;
    request.axes = axisBits(a);
    // A missing axis gets 0 merely as filler; its clear bit in axes tells it from a real 0.
    request.values = {a.x.value_or(0), a.y.value_or(0), a.z.value_or(0)};
    request.from = from;
    request.params = std::move(p);
    return s->start(std::move(request));
}

}  // namespace

// Times outside the range give the end values, so ease(type, 1.3) equals ease(type, 1).
float ease(EaseType type, float t) { return curve(type, std::clamp(t, 0.0f, 1.0f)); }

std::string_view easeName(EaseType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kEaseTypeCount ? kEaseNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<EaseType> easeFromName(std::string_view name) {
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (kEaseNames[i] == name) return static_cast<EaseType>(i);
    return std::nullopt;
}

namespace tween {

using Kind = TweenSystem::Kind;

TweenId moveTo(Object& o, Axes to, TweenParams p) { return startTransform(Kind::Move, o, to, false, std::move(p)); }
TweenId moveFrom(Object& o, Axes from, TweenParams p) {
    return startTransform(Kind::Move, o, from, true, std::move(p));
}
TweenId scaleTo(Object& o, Axes to, TweenParams p) { return startTransform(Kind::Scale, o, to, false, std::move(p)); }
TweenId scaleFrom(Object& o, Axes from, TweenParams p) {
    return startTransform(Kind::Scale, o, from, true, std::move(p));
}
TweenId rotateTo(Object& o, Axes e, TweenParams p) { return startTransform(Kind::Rotate, o, e, false, std::move(p)); }
TweenId rotateFrom(Object& o, Axes e, TweenParams p) { return startTransform(Kind::Rotate, o, e, true, std::move(p)); }

TweenId moveLocal(Object& o, Vec3 to, TweenParams p) {
    TweenSystem* s = systemOf(o.world(), o);
    if (!s) return {};
    TweenSystem::Request request;
    request.kind = Kind::MoveLocal;
    request.object = &o;
    request.values = to;
    request.params = std::move(p);
    // Set after the move above, which replaces the whole of request.params and would undo it;
    // whatever the caller put in p.local is overridden.
    request.params.local = true;
    return s->start(std::move(request));
}

TweenId fillAmount(Image& image, float to, TweenParams p) {
    Object& o = image.object();
    TweenSystem* s = systemOf(o.world(), o);
    if (!s) return {};
    TweenSystem::Request request;
    request.kind = Kind::Fill;
    request.object = &o;
    request.image = &image;
    request.axes = TweenSystem::kX;
    // A fill has one number, so it travels in x and the axis mask names x alone.
    request.values = {to, 0, 0};
    request.params = std::move(p);
    return s->start(std::move(request));
}

// Only an id is given, with no object to lead to a world, so the current World's system is asked;
// with no World or no system nothing happens.
void cancel(TweenId id) {
    if (World* w = World::currentOrNull())
        if (auto* s = w->system<TweenSystem>()) s->cancel(id);
}

void cancelAll(Object& owner) {
    if (auto* s = owner.world().system<TweenSystem>()) s->cancelAll(owner);
}

bool isTweening(const Object& owner) {
    auto* s = owner.world().system<TweenSystem>();
    return s && s->isTweening(owner);
}

int running(World& world) {
    auto* s = world.system<TweenSystem>();
    return s ? s->running() : 0;
}

}  // namespace tween

// Has to run before the world's first tween: without the system a start logs a message and returns
// an empty id, and nothing moves.
void installTweenSystem(World& world) { world.addSystem(std::make_unique<TweenSystem>(world)); }

}  // namespace ff
