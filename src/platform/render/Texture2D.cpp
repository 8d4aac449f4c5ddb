/*
 * Keeps a texture's pixels as RGBA bytes in memory, converting float colours on the way in and
 * out. The constructor fixes the size, and the buffer stays at width * height * 4 bytes from then
 * on. Writes leave the version alone, so a batch of them needs one Apply at the end.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace naval {

namespace {
// Clamps before scaling, so 1.7 gives 255 instead of wrapping; 0.5 becomes 127.5, rounded to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(std::string name, int width, int height)
    : Object(std::move(name)), width_(std::clamp(width, 1, 4096)), height_(std::clamp(height, 1, 4096)) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 8 wide, pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)) *
                               4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture2D::SetPixels32(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = rgba;
    return true;
}

}  // namespace naval
