/*
 * Turns the linear progress of a tween into eased progress, holding no state. Evaluate clamps its
 * input to 0..1 and picks a closed formula by kind; bounce, elastic and flash kinds share the
 * helpers above it. Out curves are their In curve turned around, 1 - In(1 - t), and InOut curves
 * join both at half size, meeting at 0.5. Back, elastic and flash results may leave 0..1 on the
 * way, so callers must accept such values.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace naval {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness. Since n = d * d, the first reaches 1 at t = 1/d (about
// 0.364). The later ones are centred on 1.5/d, 2.25/d and 2.625/d, and their added constants are
// their lowest points, chosen so that each arc also meets 1 at its edges: 0.25 + 0.75, 0.0625 +
// 0.9375, 0.015625 + 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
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

// A sine under an envelope that grows from 2^-10 to 1. The shift of a quarter period puts the
// sine's peak at t = 1. The ends are returned exactly, because with period 0.3 the formula would
// give about -0.0005 at t = 0.
float InElastic(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float p = period > 0.0f ? period : 0.3f;
    const float s = p / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / p);
}

// A flash flickers around its base curve: `count` whole swings that are zero
// at both ends and at the middle, shrinking as the tween proceeds.
float Flicker(float t, float overshoot, float period) {
    // Rounding to a whole number keeps the zeros at the middle and the end; the default overshoot
    // 1.70158 gives 2 swings.
    const float count = std::max(1.0f, std::round(overshoot));
    // A larger period makes the swings die down faster; 0 or less falls back to a straight-line
    // fade.
    const float decay = period > 0.0f ? period : 1.0f;
    const float amplitude = 0.5f * std::pow(1.0f - t, decay);
    return amplitude * std::sin(2.0f * kPi * count * t);
}

}  // namespace

Ease EaseFromInt(int n) {
    return n >= 0 && n < kEaseCount ? static_cast<Ease>(n) : Ease::Unset;
}

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Beyond 1 the circular curves would take the root of a negative number. The clamp also yields
    // exactly 0 or 1, which the expo cases compare against.
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Each half is the In curve at double speed and half height: 0.5 * (2t)^2 = 2t^2. The
            // factors 4, 8 and 16 of the higher powers arise the same way.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * std::pow(1.0f - t, 3.0f);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - 8.0f * std::pow(1.0f - t, 4.0f);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - 16.0f * std::pow(1.0f - t, 5.0f);
        case Ease::InExpo:
            // Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, period);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t, period);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2.0f * t, period)
                            : 0.5f + 0.5f * (1.0f - InElastic(2.0f - 2.0f * t, period));
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving the curve would halve its overshoot, so the factor is raised to make up for
            // it: 1.70158 becomes about 2.595, and the dip stays near 0.1.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
        case Ease::Flash:
            return t + Flicker(t, overshoot, period);
        case Ease::InFlash:
            return t * t + Flicker(t, overshoot, period);
        case Ease::OutFlash:
            return 1.0f - (1.0f - t) * (1.0f - t) + Flicker(t, overshoot, period);
        case Ease::InOutFlash:
            // InOutQuad reads neither overshoot nor period, so the defaults do for the inner call.
            return Evaluate(Ease::InOutQuad, t) + Flicker(t, overshoot, period);
    }
    // Reached only by a value that is no named kind; it eases linearly.
    return t;
}

}  // namespace naval
