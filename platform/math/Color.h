/*
 * Holds colours as float channels for arithmetic and as bytes, with implicit conversion both ways.
 * Float arithmetic does not clamp, so results can leave 0..1 until they are converted to bytes.
 * Bytes turned into floats and back come out unchanged, because the conversion rounds to nearest.
 */
#pragma once
#include <cstdint>

#include "platform/math/Mathf.h"

namespace host {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // A warm yellow, not the harsh (1, 1, 0).
    static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // Dividing by 255 rather than 256 maps byte 255 to exactly 1.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr bool operator==(const Color& o) const = default;
    // Alpha is handled like the other channels in these operators, so adding two opaque colours
    // gives alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // Keeps the blend between x and y: t = 1.5 gives the same result as t = 1.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Byte RGBA; converting from Color clamps and rounds each channel.
struct Color32 {
    // Alpha starts at 255, so the default is opaque black, the same as a default Color.
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return Color::FromBytes(r, g, b, a); }

    constexpr bool operator==(const Color32& o) const = default;

private:
    static constexpr std::uint8_t ToByte(float v) {
        // The clamp must come before the cast, since a float too large for a byte has no defined
        // conversion. Adding 0.5 turns truncation into rounding: 0.5 becomes 127.5, then 128.
        return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
    }
};

} // namespace host
