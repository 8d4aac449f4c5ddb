/*
 * Holds a colour as four floats with the arithmetic for blending and tinting it. The operators
 * work on alpha like the other channels and do not clamp, so a result can leave 0..1 until the
 * caller limits it.
 */
#pragma once

#include <optional>
#include <string_view>

namespace naval {

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a colour given by three channels is visible.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Compares the floats exactly, with no tolerance.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Fades alpha too: white times 0.5 is {0.5, 0.5, 0.5, 0.5}.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure {1, 1, 0}, which is what ParseHtml returns for "yellow".
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    static std::optional<Color> ParseHtml(std::string_view text);
};

}  // namespace naval
