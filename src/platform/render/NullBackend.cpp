/*
 * Stands in for a real renderer by storing each frame it is given, and on request replaces the
 * material pointers in that stored frame with pointers to clones it owns until the next Draw.
 */
#include "platform/render/NullBackend.h"

#include <map>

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
    recorded_.clear();
    if (!recordMaterials) return;
    // Maps each original to its clone, so draws that shared a material still share one and it is
    // cloned once per frame. Draws without a material stay null.
    std::map<const Material*, const Material*> copies;
    auto record = [&](std::vector<MeshDraw>& draws) {
        for (MeshDraw& d : draws) {
            if (d.material == nullptr) continue;
            auto [it, fresh] = copies.emplace(d.material, nullptr);
            if (fresh) {
                recorded_.push_back(d.material->Clone());
                it->second = recorded_.back().get();
            }
            d.material = it->second;
        }
    };
    for (CameraPass& p : last_.passes) {
        record(p.meshes);
        record(p.transparent);
        record(p.overlays);
    }
}

bool NullBackend::ReadPixels(std::vector<std::uint8_t>&, int&, int&) {
    error_ = "the null backend keeps no pixels";
    return false;
}

}  // namespace naval
