// Ease curves: pinned end points that the curves themselves approach, known midpoints, the
// mirror relation between In and Out curves, and the names content uses.
#include "engine/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Relies on the enum values running from 0 to kEaseCount - 1 without gaps, so a curve added inside
// that range is tested without a change here.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

class EachEase : public testing::TestWithParam<Ease> {};

TEST_P(EachEase, StartsAtZeroAndEndsAtOne) {
    const Ease e = GetParam();
    EXPECT_EQ(Evaluate(e, 0), 0.0);
    EXPECT_EQ(Evaluate(e, 1), 1.0);
    // The pins must not hide a curve that misses its ends.
    EXPECT_NEAR(Evaluate(e, 1e-7), 0.0, 1e-3);
    // The 1e-3 tolerance leaves room for the usual expo curves: 2^(10t - 10) starts at about
    // 0.00098 rather than 0, and its mirror stops as far short of 1.
    EXPECT_NEAR(Evaluate(e, 1 - 1e-7), 1.0, 1e-3);
    // Out of range and NaN are clamped.
    EXPECT_EQ(Evaluate(e, -0.5), 0.0);
    EXPECT_EQ(Evaluate(e, 2.0), 1.0);
    // NaN compares false with every bound, so a plain range check could let it through; it must
    // give the start value.
    EXPECT_EQ(Evaluate(e, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST_P(EachEase, NameRoundTrips) {
    const Ease e = GetParam();
    const std::string name(EaseName(e));
    // Fails too if two curves share a name, since the lookup can return only one of them.
    EXPECT_EQ(EaseFromName(name), e);
    EXPECT_EQ(EaseFromName("ease" + name), e);
}

INSTANTIATE_TEST_SUITE_P(All, EachEase, testing::ValuesIn(AllEases()),
                         [](const auto& i) { return std::string(EaseName(i.param)); });

struct Point {
    Ease ease;
    double t, want;
};

// Values follow from the usual formulas: InQuad is 0.5^2 = 0.25 and OutQuad its mirror, 1 - 0.25 =
// 0.75. OutBounce first touches 1 at t = 1 / 2.75, where 7.5625 t^2 = 7.5625 / 7.5625.
const Point kPoints[] = {
    {Ease::Linear, 0.3, 0.3},
    {Ease::InQuad, 0.5, 0.25},
    {Ease::OutQuad, 0.5, 0.75},
    {Ease::InCubic, 0.5, 0.125},
    {Ease::OutCubic, 0.5, 0.875},
    {Ease::InQuart, 0.5, 0.0625},
    {Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
    {Ease::OutSine, 0.5, std::sqrt(0.5)},
    {Ease::InExpo, 0.5, 1.0 / 32},
    {Ease::OutBounce, 1 / 2.75, 1.0},
    // Every InOut curve passes through the middle.
    {Ease::InOutQuad, 0.5, 0.5},
    {Ease::InOutCubic, 0.5, 0.5},
    {Ease::InOutQuart, 0.5, 0.5},
    {Ease::InOutSine, 0.5, 0.5},
    {Ease::InOutExpo, 0.5, 0.5},
    {Ease::InOutBack, 0.5, 0.5},
    {Ease::InOutElastic, 0.5, 0.5},
    {Ease::InOutBounce, 0.5, 0.5},
};

TEST(Ease, KnownPoints) {
    for (const Point& p : kPoints) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.want, 1e-12) << EaseName(p.ease) << " at " << p.t;
    }
}

TEST(Ease, OutCurvesMirrorInCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},     {Ease::InSine, Ease::OutSine},
        {Ease::InExpo, Ease::OutExpo},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        // Near t = 0.25, OutQuad gives 1 - 0.75^2 = 0.4375. Rounding in the repeated addition does
        // no harm, because both sides use the same t.
        for (double t = 0.05; t < 1; t += 0.05) {
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-9) << EaseName(out) << " at " << t;
        }
    }
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
    auto range = [](Ease e) {
        // Starting from the pinned ends means the result covers at least 0 to 1, so only a sample
        // outside that span can move a bound.
        double lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            const double v = Evaluate(e, i / 1000.0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(range(Ease::OutBack).second, 1.05);
    EXPECT_LT(range(Ease::InBack).first, -0.05);
    EXPECT_GT(range(Ease::OutElastic).second, 1.1);
    EXPECT_LT(range(Ease::InOutBack).first, -0.05);
    EXPECT_GT(range(Ease::InOutBack).second, 1.05);
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InOutQuart, Ease::OutExpo}) {
        const auto [lo, hi] = range(e);
        EXPECT_GE(lo, 0.0) << EaseName(e);
        EXPECT_LE(hi, 1.0 + 1e-12) << EaseName(e);
    }
}

TEST(Ease, NamesInContentSpellings) {
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("easeInQuad"), Ease::InQuad);
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("EASEINOUTSINE"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("outbounce"), Ease::OutBounce);
    // Matching ignores case and one leading "ease", but the rest must be a whole curve name: a
    // spare letter or a space makes it fail.
    for (const char* bad : {"", "ease", "easeSpring", "In Quad", "InQuadd", "easeease"}) {
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace engine
