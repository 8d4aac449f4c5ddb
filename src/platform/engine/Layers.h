#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace naval {

// Names of the 32 object layers. Layers 0, 1, 2, 4 and 5 carry the engine's
// built-in names; the others are named by the game at start-up.
class Layers {
  public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed or out of range
    static bool SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Moves with every naming (from 1): a caller that keeps a looked-up number asks again once
    // it moved.
    static uint32_t NamesSerial();
};

}  // namespace naval
