#include "platform/render/NullBackend.h"

namespace naval {

bool NullBackend::Init(int width, int height, const std::string& title) {
    width_ = width;
    height_ = height;
    title_ = title;
    return true;
}

void NullBackend::Draw(const FrameDraws& frame) {
    Count(frame);
    last_ = frame;
}

bool NullBackend::ReadPixels(std::vector<std::uint8_t>&, int&, int&) {
    error_ = "the null backend keeps no pixels";
    return false;
}

}  // namespace naval
