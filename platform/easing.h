#pragma once
// Easing curves for tweens: pure functions of progress, no state, no allocation.

#include <string_view>

namespace platform {

/// Easing curve of a tween; the numbers are stored in scene files, so never renumber them.
enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,        ///< f(t) = (sin(pi*t*(0.2 + 2.5t^3)) * (1-t)^2.2 + t) * (1 + 1.2(1-t)); overshoots, settles at end
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,    ///< overshoot s = 1.70158 (about 10% of the change); inOut uses s * 1.525
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29, ///< amplitude = change, period 0.3 (inOut: 0.45), phase = period / 4
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,         ///< start + (end-start) * 2^(-10t) * sin(2*pi*t / 0.3) for 0 < t < 1; start at t = 0 and t = 1
};

/// Number of EaseType values; valid numbers are 0 .. easeTypeCount - 1.
inline constexpr int easeTypeCount = 33;

/// Repeat mode of a tween; the numbers are stored in scene files.
enum class LoopType : int { none = 0, loop = 1, pingPong = 2 };

/// Curve `type` from `start` to `end` (caller's units) at progress t (0..1, not clamped); exactly start at t = 0 and end at t = 1 (punch: start at both).
float ease(EaseType type, float start, float end, float t);

/// The curve of `type` alone from 0 to 1, without the pinned ends: start + (end-start) × shape(t)
/// is ease(type, start, end, t) for 0 < t < 1. A tween picks its curve once and calls it every
/// frame without going through the choice again. A value outside the enum gets linear.
using EaseShape = float (*)(float t);
EaseShape easeShape(EaseType type);

/// The curves made of sums and products alone (the polynomials, linear and back), inline so that
/// a loop over many tweens computes them without a call: a call through EaseShape makes the loop
/// save and reload every float it holds. Gives false, leaving out alone, for the other curves,
/// which easeShape() serves. The same numbers as easeShape(type)(t).
[[gnu::always_inline]] constexpr bool productShape(EaseType type, float t, float& out) {
    constexpr float backIn = 1.70158f;             // overshoot of about 10% of the change
    constexpr float backInOut = backIn * 1.525f;
    switch (type) {
    case EaseType::easeInQuad: out = t * t; return true;
    case EaseType::easeOutQuad: out = t * (2.0f - t); return true;
    case EaseType::easeInOutQuad: {
        float u = 2.0f * t;
        if (u < 1.0f) { out = 0.5f * u * u; return true; }
        u -= 1.0f;
        out = -0.5f * (u * (u - 2.0f) - 1.0f);
        return true;
    }
    case EaseType::easeInCubic: out = t * t * t; return true;
    case EaseType::easeOutCubic: { const float u = t - 1.0f; out = u * u * u + 1.0f; return true; }
    case EaseType::easeInOutCubic: {
        float u = 2.0f * t;
        if (u < 1.0f) { out = 0.5f * u * u * u; return true; }
        u -= 2.0f;
        out = 0.5f * (u * u * u + 2.0f);
        return true;
    }
    case EaseType::easeInQuart: out = t * t * t * t; return true;
    case EaseType::easeOutQuart: { const float u = t - 1.0f; out = 1.0f - u * u * u * u; return true; }
    case EaseType::easeInOutQuart: {
        float u = 2.0f * t;
        if (u < 1.0f) { out = 0.5f * u * u * u * u; return true; }
        u -= 2.0f;
        out = -0.5f * (u * u * u * u - 2.0f);
        return true;
    }
    case EaseType::easeInQuint: out = t * t * t * t * t; return true;
    case EaseType::easeOutQuint: { const float u = t - 1.0f; out = u * u * u * u * u + 1.0f; return true; }
    case EaseType::easeInOutQuint: {
        float u = 2.0f * t;
        if (u < 1.0f) { out = 0.5f * u * u * u * u * u; return true; }
        u -= 2.0f;
        out = 0.5f * (u * u * u * u * u + 2.0f);
        return true;
    }
    case EaseType::linear: out = t; return true;
    case EaseType::easeInBack: out = t * t * ((backIn + 1.0f) * t - backIn); return true;
    case EaseType::easeOutBack: {
        const float u = t - 1.0f;
        out = u * u * ((backIn + 1.0f) * u + backIn) + 1.0f;
        return true;
    }
    case EaseType::easeInOutBack: {
        float u = 2.0f * t;
        if (u < 1.0f) { out = 0.5f * (u * u * ((backInOut + 1.0f) * u - backInOut)); return true; }
        u -= 2.0f;
        out = 0.5f * (u * u * ((backInOut + 1.0f) * u + backInOut) + 2.0f);
        return true;
    }
    default: return false;
    }
}

/// True for the curves productShape() works out.
constexpr bool isProductCurve(EaseType type) {
    float unused = 0;
    return productShape(type, 0, unused);
}

/// Enumerator name of `type` (static string); "unknown" for a value outside the enum.
const char* easeName(EaseType type);
/// Parses an exact, case-sensitive enumerator name; false (and `out` untouched) if unknown.
bool easeFromName(std::string_view name, EaseType& out);
/// Accepts 0 .. easeTypeCount - 1; false (and `out` untouched) otherwise.
bool easeFromInt(int value, EaseType& out);

/// Enumerator name of `type` (static string); "unknown" for a value outside the enum.
const char* loopName(LoopType type);
/// Parses an exact, case-sensitive enumerator name ("none", "loop", "pingPong"); false (and `out` untouched) if unknown.
bool loopFromName(std::string_view name, LoopType& out);
/// Accepts 0 .. 2; false (and `out` untouched) otherwise.
bool loopFromInt(int value, LoopType& out);

}  // namespace platform
