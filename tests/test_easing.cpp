#include "platform/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using platform::ease;
using platform::EaseType;
using platform::LoopType;

constexpr int easeCount = 33;

EaseType easeAt(int i) { return static_cast<EaseType>(i); }

struct Range {
    float start;
    float end;
};

// Rising, falling, negative, and far-from-zero ranges: an offset or sign slip shows in at least one.
constexpr Range ranges[] = {{2.0f, 10.0f}, {10.0f, 2.0f}, {-3.5f, 0.25f}, {0.1f, 12345.678f}, {-0.001f, -700000.0f}};

}  // namespace

// Scene files store these numbers, so the enum must keep them whatever the order of the source.
TEST(Easing, EnumNumbersAndNamesMatchSceneFileTable) {
    struct Row {
        EaseType type;
        const char* name;
        int number;
    };
    const Row rows[] = {
        {EaseType::easeInQuad, "easeInQuad", 0},         {EaseType::easeOutQuad, "easeOutQuad", 1},
        {EaseType::easeInOutQuad, "easeInOutQuad", 2},   {EaseType::easeInCubic, "easeInCubic", 3},
        {EaseType::easeOutCubic, "easeOutCubic", 4},     {EaseType::easeInOutCubic, "easeInOutCubic", 5},
        {EaseType::easeInQuart, "easeInQuart", 6},       {EaseType::easeOutQuart, "easeOutQuart", 7},
        {EaseType::easeInOutQuart, "easeInOutQuart", 8}, {EaseType::easeInQuint, "easeInQuint", 9},
        {EaseType::easeOutQuint, "easeOutQuint", 10},    {EaseType::easeInOutQuint, "easeInOutQuint", 11},
        {EaseType::easeInSine, "easeInSine", 12},        {EaseType::easeOutSine, "easeOutSine", 13},
        {EaseType::easeInOutSine, "easeInOutSine", 14},  {EaseType::easeInExpo, "easeInExpo", 15},
        {EaseType::easeOutExpo, "easeOutExpo", 16},      {EaseType::easeInOutExpo, "easeInOutExpo", 17},
        {EaseType::easeInCirc, "easeInCirc", 18},        {EaseType::easeOutCirc, "easeOutCirc", 19},
        {EaseType::easeInOutCirc, "easeInOutCirc", 20},  {EaseType::linear, "linear", 21},
        {EaseType::spring, "spring", 22},                {EaseType::easeInBounce, "easeInBounce", 23},
        {EaseType::easeOutBounce, "easeOutBounce", 24},  {EaseType::easeInOutBounce, "easeInOutBounce", 25},
        {EaseType::easeInBack, "easeInBack", 26},        {EaseType::easeOutBack, "easeOutBack", 27},
        {EaseType::easeInOutBack, "easeInOutBack", 28},  {EaseType::easeInElastic, "easeInElastic", 29},
        {EaseType::easeOutElastic, "easeOutElastic", 30}, {EaseType::easeInOutElastic, "easeInOutElastic", 31},
        {EaseType::punch, "punch", 32},
    };
    static_assert(std::size(rows) == easeCount);
    EXPECT_EQ(platform::easeTypeCount, easeCount);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.type), row.number);
        EXPECT_STREQ(platform::easeName(row.type), row.name);
        EaseType byName = EaseType::linear == row.type ? EaseType::punch : EaseType::linear;
        ASSERT_TRUE(platform::easeFromName(row.name, byName));
        EXPECT_EQ(byName, row.type);
        EaseType byNumber = EaseType::linear == row.type ? EaseType::punch : EaseType::linear;
        ASSERT_TRUE(platform::easeFromInt(row.number, byNumber));
        EXPECT_EQ(byNumber, row.type);
    }

    struct LoopRow {
        LoopType type;
        const char* name;
        int number;
    };
    const LoopRow loops[] = {{LoopType::none, "none", 0}, {LoopType::loop, "loop", 1}, {LoopType::pingPong, "pingPong", 2}};
    for (const LoopRow& row : loops) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.type), row.number);
        EXPECT_STREQ(platform::loopName(row.type), row.name);
        LoopType byName = row.type == LoopType::none ? LoopType::pingPong : LoopType::none;
        ASSERT_TRUE(platform::loopFromName(row.name, byName));
        EXPECT_EQ(byName, row.type);
        LoopType byNumber = row.type == LoopType::none ? LoopType::pingPong : LoopType::none;
        ASSERT_TRUE(platform::loopFromInt(row.number, byNumber));
        EXPECT_EQ(byNumber, row.type);
    }
}

// A scene file with a typo must be reported, not silently turned into some other curve.
TEST(Easing, ParsersRejectUnknownNamesAndOutOfRangeNumbers) {
    const char* badEaseNames[] = {"", "EaseInQuad", "easeinquad", "easeInQuad ", " easeInQuad", "easeIn",
                                  "easeInQuadratic", "bounce", "none", "unknown", "21"};
    for (const char* name : badEaseNames) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        EaseType out = EaseType::spring;
        EXPECT_FALSE(platform::easeFromName(name, out));
        EXPECT_EQ(out, EaseType::spring);
    }
    for (int number : {-1, 33, 34, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("number " + std::to_string(number));
        EaseType out = EaseType::spring;
        EXPECT_FALSE(platform::easeFromInt(number, out));
        EXPECT_EQ(out, EaseType::spring);
    }

    const char* badLoopNames[] = {"", "None", "pingpong", "PingPong", "ping-pong", "loop ", "yoyo", "unknown", "1"};
    for (const char* name : badLoopNames) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        LoopType out = LoopType::pingPong;
        EXPECT_FALSE(platform::loopFromName(name, out));
        EXPECT_EQ(out, LoopType::pingPong);
    }
    for (int number : {-1, 3, 32, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("number " + std::to_string(number));
        LoopType out = LoopType::pingPong;
        EXPECT_FALSE(platform::loopFromInt(number, out));
        EXPECT_EQ(out, LoopType::pingPong);
    }
}

// Names arrive as views into a larger file buffer, so the parser must honour the view's length.
TEST(Easing, NameParsersReadOnlyTheView) {
    const std::string_view buffer = "\"easeOutBackX\",\"loopY\"";
    EaseType ease = EaseType::linear;
    EXPECT_TRUE(platform::easeFromName(buffer.substr(1, 11), ease));
    EXPECT_EQ(ease, EaseType::easeOutBack);
    EXPECT_FALSE(platform::easeFromName(buffer.substr(1, 12), ease));
    LoopType loop = LoopType::none;
    EXPECT_TRUE(platform::loopFromName(buffer.substr(16, 4), loop));
    EXPECT_EQ(loop, LoopType::loop);
}

// A value cast from a bad number must still print and evaluate without crashing.
TEST(Easing, ValuesOutsideTheEnumStayHarmless) {
    EXPECT_STREQ(platform::easeName(easeAt(33)), "unknown");
    EXPECT_STREQ(platform::easeName(easeAt(-1)), "unknown");
    EXPECT_STREQ(platform::loopName(static_cast<LoopType>(3)), "unknown");
    EXPECT_EQ(ease(easeAt(99), 2.0f, 10.0f, 0.0f), 2.0f);
    EXPECT_EQ(ease(easeAt(99), 2.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_TRUE(std::isfinite(ease(easeAt(99), 2.0f, 10.0f, 0.5f)));
}

// A tween that finishes a rounding step short of its target leaves objects visibly off their marks.
TEST(Easing, EveryCurveLandsExactlyOnBothEnds) {
    for (int i = 0; i < easeCount; ++i) {
        const EaseType type = easeAt(i);
        const bool restAtEnd = type == EaseType::punch;
        for (const Range& r : ranges) {
            SCOPED_TRACE(std::string(platform::easeName(type)) + " " + std::to_string(r.start) + " -> " +
                         std::to_string(r.end));
            EXPECT_EQ(ease(type, r.start, r.end, 0.0f), r.start);
            EXPECT_EQ(ease(type, r.start, r.end, 1.0f), restAtEnd ? r.start : r.end);
        }
    }
}

// The ends are pinned, so a curve whose formula heads somewhere else would only show as a jump in
// the last frame. Expo, elastic and punch carry a textbook jump of up to 2^-10 of the change, and
// circ's vertical tangent moves ~1.4e-3 in the last 1e-6 of progress, hence the 2e-3 allowance.
TEST(Easing, NoJumpJustInsideTheEnds) {
    const float nearStart = 1e-6f;
    const float nearEnd = 1.0f - 1e-6f;
    for (int i = 0; i < easeCount; ++i) {
        const EaseType type = easeAt(i);
        const bool punch = type == EaseType::punch;
        for (const Range& r : ranges) {
            SCOPED_TRACE(std::string(platform::easeName(type)) + " " + std::to_string(r.start) + " -> " +
                         std::to_string(r.end));
            const float allowance = 2e-3f * std::fabs(r.end - r.start);
            EXPECT_NEAR(ease(type, r.start, r.end, nearStart), r.start, allowance);
            EXPECT_NEAR(ease(type, r.start, r.end, nearEnd), punch ? r.start : r.end, allowance);
        }
    }
}

// Expected values come from Penner's (t, b, c, d) equations evaluated in double precision, with
// b = 2 and c = 8 so a curve that ignores the start or scales it shows.
TEST(Easing, MidPointsMatchTextbookValues) {
    struct Row {
        EaseType type;
        float t;
        float expected;
    };
    const Row rows[] = {
        {EaseType::easeInQuad, 0.25f, 2.5f},
        {EaseType::easeInQuad, 0.5f, 4.0f},
        {EaseType::easeInQuad, 0.75f, 6.5f},
        {EaseType::easeOutQuad, 0.25f, 5.5f},
        {EaseType::easeOutQuad, 0.5f, 8.0f},
        {EaseType::easeOutQuad, 0.75f, 9.5f},
        {EaseType::easeInOutQuad, 0.25f, 3.0f},
        {EaseType::easeInOutQuad, 0.5f, 6.0f},
        {EaseType::easeInOutQuad, 0.75f, 9.0f},
        {EaseType::easeInCubic, 0.25f, 2.125f},
        {EaseType::easeInCubic, 0.5f, 3.0f},
        {EaseType::easeInCubic, 0.75f, 5.375f},
        {EaseType::easeOutCubic, 0.25f, 6.625f},
        {EaseType::easeOutCubic, 0.5f, 9.0f},
        {EaseType::easeOutCubic, 0.75f, 9.875f},
        {EaseType::easeInOutCubic, 0.25f, 2.5f},
        {EaseType::easeInOutCubic, 0.5f, 6.0f},
        {EaseType::easeInOutCubic, 0.75f, 9.5f},
        {EaseType::easeInQuart, 0.25f, 2.03125f},
        {EaseType::easeInQuart, 0.5f, 2.5f},
        {EaseType::easeInQuart, 0.75f, 4.53125f},
        {EaseType::easeOutQuart, 0.25f, 7.46875f},
        {EaseType::easeOutQuart, 0.5f, 9.5f},
        {EaseType::easeOutQuart, 0.75f, 9.96875f},
        {EaseType::easeInOutQuart, 0.25f, 2.25f},
        {EaseType::easeInOutQuart, 0.5f, 6.0f},
        {EaseType::easeInOutQuart, 0.75f, 9.75f},
        {EaseType::easeInQuint, 0.25f, 2.0078125f},
        {EaseType::easeInQuint, 0.5f, 2.25f},
        {EaseType::easeInQuint, 0.75f, 3.8984375f},
        {EaseType::easeOutQuint, 0.25f, 8.1015625f},
        {EaseType::easeOutQuint, 0.5f, 9.75f},
        {EaseType::easeOutQuint, 0.75f, 9.9921875f},
        {EaseType::easeInOutQuint, 0.25f, 2.125f},
        {EaseType::easeInOutQuint, 0.5f, 6.0f},
        {EaseType::easeInOutQuint, 0.75f, 9.875f},
        {EaseType::easeInSine, 0.25f, 2.60896374f},
        {EaseType::easeInSine, 0.5f, 4.34314575f},
        {EaseType::easeInSine, 0.75f, 6.93853254f},
        {EaseType::easeOutSine, 0.25f, 5.06146746f},
        {EaseType::easeOutSine, 0.5f, 7.65685425f},
        {EaseType::easeOutSine, 0.75f, 9.39103626f},
        {EaseType::easeInOutSine, 0.25f, 3.17157288f},
        {EaseType::easeInOutSine, 0.5f, 6.0f},
        {EaseType::easeInOutSine, 0.75f, 8.82842712f},
        {EaseType::easeInExpo, 0.25f, 2.04419417f},
        {EaseType::easeInExpo, 0.5f, 2.25f},
        {EaseType::easeInExpo, 0.75f, 3.41421356f},
        {EaseType::easeOutExpo, 0.25f, 8.58578644f},
        {EaseType::easeOutExpo, 0.5f, 9.75f},
        {EaseType::easeOutExpo, 0.75f, 9.95580583f},
        {EaseType::easeInOutExpo, 0.25f, 2.125f},
        {EaseType::easeInOutExpo, 0.5f, 6.0f},
        {EaseType::easeInOutExpo, 0.75f, 9.875f},
        {EaseType::easeInCirc, 0.25f, 2.25403331f},
        {EaseType::easeInCirc, 0.5f, 3.07179677f},
        {EaseType::easeInCirc, 0.75f, 4.70849738f},
        {EaseType::easeOutCirc, 0.25f, 7.29150262f},
        {EaseType::easeOutCirc, 0.5f, 8.92820323f},
        {EaseType::easeOutCirc, 0.75f, 9.74596669f},
        {EaseType::easeInOutCirc, 0.25f, 2.53589838f},
        {EaseType::easeInOutCirc, 0.5f, 6.0f},
        {EaseType::easeInOutCirc, 0.75f, 9.46410162f},
        {EaseType::linear, 0.25f, 4.0f},
        {EaseType::linear, 0.5f, 6.0f},
        {EaseType::linear, 0.75f, 8.0f},
        {EaseType::spring, 0.25f, 7.30669367f},
        {EaseType::spring, 0.5f, 10.4081264f},
        {EaseType::spring, 0.75f, 9.89076113f},
        {EaseType::easeInBounce, 0.05f, 2.12375f},
        {EaseType::easeInBounce, 0.3f, 2.555f},
        {EaseType::easeInBounce, 0.5f, 3.875f},
        {EaseType::easeOutBounce, 0.2f, 4.42f},
        {EaseType::easeOutBounce, 0.5f, 8.125f},
        {EaseType::easeOutBounce, 0.8f, 9.52f},
        {EaseType::easeOutBounce, 0.95f, 9.87625f},
        {EaseType::easeInOutBounce, 0.1f, 2.24f},
        {EaseType::easeInOutBounce, 0.4f, 4.79f},
        {EaseType::easeInOutBounce, 0.6f, 7.21f},
        {EaseType::easeInOutBounce, 0.9f, 9.76f},
        {EaseType::easeInBack, 0.25f, 1.4869075f},
        {EaseType::easeInBack, 0.5f, 1.29842f},
        {EaseType::easeInBack, 0.75f, 3.4607225f},
        {EaseType::easeOutBack, 0.25f, 8.5392775f},
        {EaseType::easeOutBack, 0.5f, 10.70158f},
        {EaseType::easeOutBack, 0.75f, 10.5130925f},
        {EaseType::easeInOutBack, 0.25f, 1.20254525f},
        {EaseType::easeInOutBack, 0.5f, 6.0f},
        {EaseType::easeInOutBack, 0.75f, 10.7974547f},
        {EaseType::easeInElastic, 0.25f, 1.95580583f},
        {EaseType::easeInElastic, 0.5f, 1.875f},
        {EaseType::easeInElastic, 0.75f, 2.70710678f},
        {EaseType::easeOutElastic, 0.25f, 9.29289322f},
        {EaseType::easeOutElastic, 0.5f, 10.125f},
        {EaseType::easeOutElastic, 0.75f, 10.0441942f},
        {EaseType::easeInOutElastic, 0.25f, 2.09575556f},
        {EaseType::easeInOutElastic, 0.5f, 6.0f},
        {EaseType::easeInOutElastic, 0.75f, 9.90424444f},
        {EaseType::punch, 0.05f, 6.89897949f},
        {EaseType::punch, 0.1f, 5.46410162f},
        {EaseType::punch, 0.25f, 0.775255129f},
        {EaseType::punch, 0.5f, 1.78349365f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(platform::easeName(row.type)) + " at t=" + std::to_string(row.t));
        EXPECT_NEAR(ease(row.type, 2.0f, 10.0f, row.t), row.expected, 2e-5f);
    }
}

// Running a tween backwards must trace the same curve mirrored: anything keyed on the sign of the
// change (an amplitude taken as |change|, say) breaks this.
TEST(Easing, FallingRangeMirrorsRisingRange) {
    for (int i = 0; i < easeCount; ++i) {
        const EaseType type = easeAt(i);
        for (int step = 1; step < 40; ++step) {
            const float t = static_cast<float>(step) / 40.0f;
            SCOPED_TRACE(std::string(platform::easeName(type)) + " at t=" + std::to_string(t));
            EXPECT_NEAR(ease(type, 2.0f, 10.0f, t) + ease(type, 10.0f, 2.0f, t), 12.0f, 1e-4f);
        }
    }
}

// Tweening to where an object already is (a repeated move) must leave it exactly there: the
// two-product blend start*(1-f) + end*f drifts by a rounding step here, start + change*f does not.
TEST(Easing, ZeroChangeStaysPut) {
    for (int i = 0; i < easeCount; ++i) {
        const EaseType type = easeAt(i);
        for (int step = 0; step <= 20; ++step) {
            const float t = static_cast<float>(step) / 20.0f;
            SCOPED_TRACE(std::string(platform::easeName(type)) + " at t=" + std::to_string(t));
            EXPECT_EQ(ease(type, 5.0f, 5.0f, t), 5.0f);
        }
    }
}

namespace {

struct Extent {
    float low;
    float high;
};

// Lowest and highest value over a fine sweep of the open interval.
Extent sweep(EaseType type, float start, float end) {
    Extent e{start, start};
    const int samples = 20000;
    for (int i = 1; i < samples; ++i) {
        const float v = ease(type, start, end, static_cast<float>(i) / samples);
        e.low = std::min(e.low, v);
        e.high = std::max(e.high, v);
    }
    return e;
}

}  // namespace

// s = 1.70158 is the overshoot that dips 10% of the change; inOut's s * 1.525 keeps that 10% per side.
TEST(Easing, BackOvershootsByTenPercent) {
    struct Row {
        EaseType type;
        float low;
        float high;
    };
    // Range 2 -> 10: 10% of the change is 0.8.
    const Row rows[] = {
        {EaseType::easeInBack, 1.2f, 10.0f},
        {EaseType::easeOutBack, 2.0f, 10.8f},
        {EaseType::easeInOutBack, 1.2f, 10.8f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::easeName(row.type));
        const Extent e = sweep(row.type, 2.0f, 10.0f);
        EXPECT_NEAR(e.low, row.low, 2e-3f);
        EXPECT_NEAR(e.high, row.high, 2e-3f);
    }
}

// A bounce hits the target and falls back, never past it: a ball must not sink into the floor.
TEST(Easing, BounceStaysInRangeAndTouchesTheTarget) {
    for (EaseType type : {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce}) {
        for (const Range& r : {Range{2.0f, 10.0f}, Range{10.0f, 2.0f}}) {
            SCOPED_TRACE(std::string(platform::easeName(type)) + " " + std::to_string(r.start) + " -> " +
                         std::to_string(r.end));
            const Extent e = sweep(type, r.start, r.end);
            EXPECT_GE(e.low, std::min(r.start, r.end) - 1e-5f);
            EXPECT_LE(e.high, std::max(r.start, r.end) + 1e-5f);
        }
    }
    // The out-bounce lands on the target at the end of its first arc, t = 1/2.75.
    EXPECT_NEAR(ease(EaseType::easeOutBounce, 2.0f, 10.0f, 1.0f / 2.75f), 10.0f, 1e-4f);
    EXPECT_NEAR(ease(EaseType::easeInBounce, 2.0f, 10.0f, 1.0f - 1.0f / 2.75f), 2.0f, 1e-4f);
}

// Punch is a springy kick around the rest value: it leaves and returns to rest, swings to both
// sides, and each swing is smaller than the one before.
TEST(Easing, PunchSwingsAroundRestAndDies) {
    const float rest = 5.0f;
    const float amplitude = 2.0f;
    EXPECT_EQ(ease(EaseType::punch, rest, rest + amplitude, 0.0f), rest);
    EXPECT_EQ(ease(EaseType::punch, rest, rest + amplitude, 1.0f), rest);
    EXPECT_GT(std::fabs(ease(EaseType::punch, rest, rest + amplitude, 0.05f) - rest), 0.5f * amplitude);

    // Peak offset of each swing, split where the offset changes sign.
    float peaks[16] = {};
    int swings = 0;
    float previous = 0.0f;
    const int samples = 20000;
    for (int i = 1; i < samples && swings < 16; ++i) {
        const float offset = ease(EaseType::punch, rest, rest + amplitude, static_cast<float>(i) / samples) - rest;
        if (i > 1 && (offset < 0.0f) != (previous < 0.0f)) ++swings;
        if (swings < 16) peaks[swings] = std::max(peaks[swings], std::fabs(offset));
        previous = offset;
    }
    // sin(2*pi*t/0.3) over (0, 1) changes sign six times: seven swings.
    EXPECT_EQ(swings, 6);
    EXPECT_NEAR(peaks[0], 0.61f * amplitude, 0.02f * amplitude);  // first kick goes towards `end`
    for (int i = 1; i <= swings; ++i) {
        SCOPED_TRACE("swing " + std::to_string(i));
        EXPECT_LT(peaks[i], peaks[i - 1]);
    }
    EXPECT_GT(ease(EaseType::punch, rest, rest + amplitude, 0.05f), rest);
    EXPECT_LT(ease(EaseType::punch, rest, rest - amplitude, 0.05f), rest);
}
