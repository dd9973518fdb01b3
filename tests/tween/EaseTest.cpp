// The 33 easing curves: their numbering, their ends, their values at known points, no jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween.h"

using namespace ff;

namespace {

// The cast has no range check, so a loop can walk every curve by number, and 33, one past punch,
// can be passed on purpose.
EaseType curveNo(int i) { return static_cast<EaseType>(i); }

// Literal numbers stand here instead of enumerators, so reordering the enum fails this test
// although everything still compiles. The table samples the curves; the round trip below covers
// the others, but only for names, not for which number each one has.
TEST(Ease, NumberingFollowsTheSceneDataOrder) {
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {{"easeInQuad", 0},        {"easeInOutQuad", 2},   {"easeInCubic", 3},
                          {"easeOutQuart", 7},      {"easeInOutQuint", 11}, {"easeInSine", 12},
                          {"easeOutExpo", 16},      {"easeInOutCirc", 20},  {"linear", 21},
                          {"spring", 22},           {"easeInBounce", 23},   {"easeInOutBounce", 25},
                          {"easeInBack", 26},       {"easeInOutBack", 28},  {"easeInElastic", 29},
                          {"easeInOutElastic", 31}, {"punch", 32}};
    for (const Case& c : cases) {
        auto e = easeFromName(c.name);
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(e.has_value()) << c.name;
        EXPECT_EQ(static_cast<int>(*e), c.number) << c.name;
    }
    // Number to name and back must give the same number. Two curves sharing a name, or one without
    // a name, would fail here.
    for (int i = 0; i < kEaseTypeCount; ++i) EXPECT_EQ(easeFromName(easeName(curveNo(i))), curveNo(i)) << i;
    EXPECT_FALSE(easeFromName("easeInWobble").has_value());
    EXPECT_TRUE(easeName(curveNo(33)).empty());
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        EaseType e = curveNo(i);
        EXPECT_NEAR(ease(e, 0), 0, 1e-6) << easeName(e);
        // punch swings out and comes back, so its end value is 0 where the other curves reach 1.
        EXPECT_NEAR(ease(e, 1), e == EaseType::punch ? 0 : 1, 1e-6) << easeName(e);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_EQ(ease(e, -0.5f), ease(e, 0)) << easeName(e);
        // Exact equality, with no tolerance: past the end, ease() must give the very value it
        // gives at 1.
        EXPECT_EQ(ease(e, 1.5f), ease(e, 1)) << easeName(e);
    }
}

TEST(Ease, ValuesAtKnownPoints) {
    struct Case {
        EaseType e;
        float t, expected;
    };
    using E = EaseType;
    // The values follow from the closed forms. easeInOutQuad at 0.25 is 2 * 0.25^2 = 0.125 and at
    // 0.75 is 1 - 0.125 = 0.875. easeInExpo at 0.5 is 2^-5 = 0.03125. An out curve mirrors its in
    // curve: easeInBounce at 0.5 is 1 - 0.765625 = 0.234375, and easeInOutBounce at 0.25 is half
    // of that, 0.1171875.
    const Case cases[] = {
        {E::linear, 0.5f, 0.5f},
        {E::easeInQuad, 0.5f, 0.25f},
        {E::easeOutQuad, 0.5f, 0.75f},
        {E::easeInOutQuad, 0.25f, 0.125f},
        {E::easeInOutQuad, 0.75f, 0.875f},
        {E::easeInCubic, 0.5f, 0.125f},
        {E::easeOutCubic, 0.5f, 0.875f},
        {E::easeInOutCubic, 0.25f, 0.0625f},
        {E::easeInOutCubic, 0.75f, 0.9375f},
        {E::easeInQuart, 0.5f, 0.0625f},
        {E::easeOutQuart, 0.5f, 0.9375f},
        {E::easeInOutQuart, 0.25f, 0.03125f},
        {E::easeInQuint, 0.5f, 0.03125f},
        {E::easeOutQuint, 0.5f, 0.96875f},
        {E::easeInOutQuint, 0.75f, 0.984375f},
        {E::easeInSine, 0.5f, 0.29289322f},
        {E::easeOutSine, 0.5f, 0.70710678f},
        {E::easeInOutSine, 0.25f, 0.14644661f},
        {E::easeInExpo, 0.5f, 0.03125f},
        {E::easeOutExpo, 0.5f, 0.96875f},
        {E::easeInOutExpo, 0.25f, 0.015625f},
        {E::easeInCirc, 0.5f, 0.13397460f},
        {E::easeOutCirc, 0.5f, 0.86602540f},
        {E::easeInOutCirc, 0.25f, 0.06698730f},
        // Bounce: the first hop lands at 1/2.75; halfway is on the second hop.
        {E::easeOutBounce, 1 / 2.75f, 1.0f},
        {E::easeOutBounce, 0.5f, 0.765625f},
        {E::easeInBounce, 0.5f, 0.234375f},
        {E::easeInOutBounce, 0.25f, 0.1171875f},
        // Back: s = 1.70158 pulls back by about 10%.
        {E::easeInBack, 0.5f, -0.08769750f},
        {E::easeOutBack, 0.5f, 1.08769750f},
        {E::easeInOutBack, 0.25f, -0.09968184f},
        {E::easeInOutBack, 0.5f, 0.5f},
        // Elastic: halfway the sine is at 150 degrees under a 1/32 envelope.
        {E::easeOutElastic, 0.5f, 1.015625f},
        {E::easeInElastic, 0.5f, -0.015625f},
        {E::easeInOutElastic, 0.25f, 0.01196944f},
        {E::easeInOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5) << easeName(c.e) << " at " << c.t;
}

// Only ranges are checked, over 1001 samples with both ends included: spring must pass its target
// by 5 to 20 percent, and punch must swing beyond 0.5 before it returns.
TEST(Ease, SpringOvershootsAndPunchReturns) {
    float springPeak = 0, punchPeak = 0;
    for (int i = 0; i <= 1000; ++i) {
        springPeak = std::max(springPeak, ease(EaseType::spring, i / 1000.0f));
        punchPeak = std::max(punchPeak, ease(EaseType::punch, i / 1000.0f));
    }
    EXPECT_GT(springPeak, 1.05f);
    EXPECT_LT(springPeak, 1.2f);
    EXPECT_GT(punchPeak, 0.5f);
}

// A curve that jumps would snap a sliding menu item; the in-out pairs must meet at 0.5. Sampled every
// 0.001, so a step above 0.05 is a jump.
TEST(Ease, NoCurveJumps) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        EaseType e = curveNo(i);
        float worst = 0;
        for (int k = 0; k < 1000; ++k)
            worst = std::max(worst, std::fabs(ease(e, (k + 1) / 1000.0f) - ease(e, k / 1000.0f)));
        // At its steep end easeInCirc goes from 1 - sqrt(1 - 0.999^2) = 0.955 to 1, a step of
        // 0.045, just under the limit. easeInOutCirc is steepest around 0.5, with about 0.5 *
        // sqrt(1 - 0.998^2) = 0.032 per step. A coarser sampling would need a higher limit.
        EXPECT_LT(worst, 0.05f) << easeName(e);  // the circ curves are steepest: sqrt(2e-3) at an end
    }
}

}  // namespace
