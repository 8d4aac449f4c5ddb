/*
 * Keeps a process-wide table of names indexed by layer number, built on first use, beside a serial
 * that each accepted naming raises.
 */
#include "platform/engine/Layers.h"

#include <array>
#include <atomic>
#include <mutex>

namespace naval {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::atomic<uint32_t>& Serial() {
    static std::atomic<uint32_t> serial{1};
    return serial;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    Names()[layer] = std::move(name);
    // Raised after the write, so a caller that sees the new serial looks up the new name.
    Serial().fetch_add(1, std::memory_order_release);
    return true;
}

uint32_t Layers::NamesSerial() {
    return Serial().load(std::memory_order_acquire);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int l = NameToLayer(n);
        // Unknown names add no bit; "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

}  // namespace naval
