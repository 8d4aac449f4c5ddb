#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace naval {

// An image asset (PNG). Headless code only needs its name and size; the
// render backend decodes the bytes when it draws.
class Sprite final : public Object {
public:
    Sprite(std::string name, std::vector<std::uint8_t> png, int width, int height)
        : Object(std::move(name)), png_(std::move(png)), width_(width), height_(height) {}

    const std::vector<std::uint8_t>& png() const { return png_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<std::uint8_t> png_;
    int width_;
    int height_;
};

}  // namespace naval
