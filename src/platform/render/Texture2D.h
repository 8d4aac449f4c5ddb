#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Color.h"

namespace naval {

// A texture whose pixels the code writes at run time (fog, minimap, generated
// rings). Usage:
//     Texture2D fog("Fog", 256, 256);
//     fog.SetPixel(x, y, {0, 0, 0, 0.8f});   // row 0 is the bottom
//     fog.Apply();                           // the backend uploads it again
//     material->SetTexture("_MainTex", &fog);
class Texture2D final : public Object {
  public:
    // Sizes are clamped to 1..4096; the pixels start transparent black.
    Texture2D(std::string name, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool filterPoint = false;  // nearest instead of linear sampling
    bool wrapRepeat = false;   // repeat instead of clamping at the edges

    // Out-of-range coordinates are ignored (set) or give clear (get).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // RGBA8 rows from the bottom; a buffer of another size is refused.
    bool SetPixels32(const std::vector<std::uint8_t>& rgba);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Marks the pixels changed for the backend.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace naval
