/*
 * Computes easing curves, which turn progress t from 0 to 1 into a fraction of the way from start
 * to end. productShape is asked first and shape computes the types it leaves. ease scales that
 * fraction and pins both ends, while easeShape hands out the bare curve function, so its callers
 * get no pinning. The function and name tables are indexed by the enum's integer value, so their
 * order must follow the enum.
 */
#include "platform/easing.h"

#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float twoPi = 2.0f * pi;
constexpr float elasticPeriod = 0.3f;
constexpr float elasticPeriodInOut = 0.45f;
constexpr float punchPeriod = 0.3f;

// Four parabolas with the same curvature, each a smaller bounce. Since k equals d squared, the
// first reaches 1 at t = 1/d. The next dips to 0.75 at 1.5/d and is back at 1 at 2/d, so the
// pieces join without a jump.
float outBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d;   return k * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d;  return k * t * t + 0.9375f; }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Penner's equations with start 0, change 1 and duration 1: 0 at t = 0, 1 at t = 1 (punch: 0 at both).
// Always inlined, so that each curve's own function below keeps only its own case.
[[gnu::always_inline]] inline float shape(EaseType type, float t) {
    // out is read only when productShape reports that it handled the type; otherwise it is
    // uninitialised.
    if (float out; productShape(type, t, out)) return out;
    switch (type) {
    case EaseType::easeInSine: return 1.0f - std::cos(t * (pi / 2.0f));
    case EaseType::easeOutSine: return std::sin(t * (pi / 2.0f));
    case EaseType::easeInOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
    // At t = 0 this is 2 to the power -10, about 0.001 and not 0, which is why ease() pins the
    // ends.
    case EaseType::easeInExpo: return std::exp2(10.0f * (t - 1.0f));
    case EaseType::easeOutExpo: return 1.0f - std::exp2(-10.0f * t);
    case EaseType::easeInOutExpo: {
        float u = 2.0f * t;
        // Both halves give 0.5 at u = 1, so the curve is continuous in the middle.
        if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
    }
    case EaseType::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case EaseType::easeInOutCirc: {
        float u = 2.0f * t;
        if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
        // Moves the second half's range from 1..2 to -1..0, where the circle formula rises from
        // 0.5 to 1.
        u -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case EaseType::spring: {
        // rest falls to 0 at t = 1, which removes both the swing and the extra stretch and leaves
        // exactly t.
        const float rest = 1.0f - t;
        return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
    }
    // Bouncing in is bouncing out reversed in both time and value.
    case EaseType::easeInBounce: return 1.0f - outBounce(1.0f - t);
    case EaseType::easeOutBounce: return outBounce(t);
    case EaseType::easeInOutBounce:
        if (t < 0.5f) return 0.5f * (1.0f - outBounce(1.0f - 2.0f * t));
        return 0.5f * outBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::easeInElastic: {
        constexpr float p = elasticPeriod;
        // A quarter period of shift puts the sine at -1 when u = 0, so the curve ends at 1 with no
        // jump.
        constexpr float s = p / 4.0f;
        const float u = t - 1.0f;
        return -(std::exp2(10.0f * u) * std::sin((u - s) * twoPi / p));
    }
    case EaseType::easeOutElastic: {
        constexpr float p = elasticPeriod;
        constexpr float s = p / 4.0f;
        return std::exp2(-10.0f * t) * std::sin((t - s) * twoPi / p) + 1.0f;
    }
    case EaseType::easeInOutElastic: {
        constexpr float p = elasticPeriodInOut;
        constexpr float s = p / 4.0f;
        // u runs from -1 to 1, and at u = 0 both branches give 0.5.
        const float u = 2.0f * t - 1.0f;
        if (u < 0.0f) return -0.5f * (std::exp2(10.0f * u) * std::sin((u - s) * twoPi / p));
        return 0.5f * std::exp2(-10.0f * u) * std::sin((u - s) * twoPi / p) + 1.0f;
    }
    // Swings around 0 with a fading size and crosses it every half period, so the value returns to
    // where it began.
    case EaseType::punch: return std::exp2(-10.0f * t) * std::sin(t * twoPi / punchPeriod);
    case EaseType::easeInQuad: case EaseType::easeOutQuad: case EaseType::easeInOutQuad:
    case EaseType::easeInCubic: case EaseType::easeOutCubic: case EaseType::easeInOutCubic:
    case EaseType::easeInQuart: case EaseType::easeOutQuart: case EaseType::easeInOutQuart:
    case EaseType::easeInQuint: case EaseType::easeOutQuint: case EaseType::easeInOutQuint:
    case EaseType::linear: case EaseType::easeInBack: case EaseType::easeOutBack: case EaseType::easeInOutBack:
        break;  // done by productShape above
    }
    // A value cast from a number outside the enum: move plainly rather than stall the tween.
    return t;
}

template <int I>
float shapeOf(float t) { return shape(static_cast<EaseType>(I), t); }

// Expands to one function per index, so entry i computes the curve whose enum value is i.
template <int... I>
constexpr std::array<EaseShape, sizeof...(I)> shapeTable(std::integer_sequence<int, I...>) { return {&shapeOf<I>...}; }

constexpr auto shapes = shapeTable(std::make_integer_sequence<int, easeTypeCount>{});

constexpr const char* easeNames[] = {
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "linear", "spring",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "punch",
};
// Catches a missing or extra name but not a wrong order, so a new type must go at the same place
// in both lists.
static_assert(std::size(easeNames) == easeTypeCount);

constexpr const char* loopNames[] = {"none", "loop", "pingPong"};
constexpr int loopTypeCount = static_cast<int>(std::size(loopNames));

constexpr const char* unknownName = "unknown";

}  // namespace

float ease(EaseType type, float start, float end, float t) {
    // Pin the ends: expo and elastic only reach them by special case in the textbook forms, and
    // sine and bounce land a rounding step off, which would leave a tween a hair short of its target.
    if (type == EaseType::punch) {
        // A punch finishes where it began; end only sets the size of the swing.
        if (t == 0.0f || t == 1.0f) return start;
    } else {
        if (t == 0.0f) return start;
        if (t == 1.0f) return end;
    }
    // With start 10, end 20 and easeInCirc at t = 0.6, the shape is 1 - 0.8 = 0.2 and the result
    // 12. t is not clamped here, so callers must keep it within 0 to 1.
    return start + (end - start) * shape(type, t);
}

EaseShape easeShape(EaseType type) {
    const int i = static_cast<int>(type);
    // Values outside the enum get the linear curve, matching the fallback at the end of shape().
    return i >= 0 && i < easeTypeCount ? shapes[i] : shapes[static_cast<int>(EaseType::linear)];
}

const char* easeName(EaseType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < easeTypeCount ? easeNames[i] : unknownName;
}

bool easeFromName(std::string_view name, EaseType& out) {
    // The match is exact, including case, and out is left alone when no name fits.
    for (int i = 0; i < easeTypeCount; ++i) {
        if (name == easeNames[i]) {
            out = static_cast<EaseType>(i);
            return true;
        }
    }
    return false;
}

bool easeFromInt(int value, EaseType& out) {
    // The range is checked before the cast, so out only ever receives a value that has a table
    // entry.
    if (value < 0 || value >= easeTypeCount) return false;
    out = static_cast<EaseType>(value);
    return true;
}

const char* loopName(LoopType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < loopTypeCount ? loopNames[i] : unknownName;
}

bool loopFromName(std::string_view name, LoopType& out) {
    for (int i = 0; i < loopTypeCount; ++i) {
        if (name == loopNames[i]) {
            out = static_cast<LoopType>(i);
            return true;
        }
    }
    return false;
}

bool loopFromInt(int value, LoopType& out) {
    // As with easeFromInt, a refused number leaves out unchanged.
    if (value < 0 || value >= loopTypeCount) return false;
    out = static_cast<LoopType>(value);
    return true;
}

}  // namespace platform
