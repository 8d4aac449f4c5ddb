#include "battle/view/fog/FogOverlay.h"

#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace naval {

namespace {

// The texture and the square outlive scenes: the GPU side keeps its uploads by object, so
// battles share one of each and every upload rewrites them whole.
struct Shared {
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Mesh> square;
};

Shared& SharedParts() {
    static Shared shared;
    return shared;
}

Texture2D* TextureOf(int cells) {
    Shared& s = SharedParts();
    if (!s.texture || s.texture->width() != cells || s.texture->height() != cells)
        s.texture = std::make_unique<Texture2D>("FogOfWar", cells, cells);
    return s.texture.get();
}

// The world square and a margin round it, texture coordinate (0, 0) at the square's lower
// corner as the fog's rows run; the margin samples the clamped edge cells, so the sea past the
// grid is as dark as the grid's edge.
Mesh* SquareOf(float x0, float z0, float size) {
    Shared& s = SharedParts();
    if (!s.square) s.square = std::make_unique<Mesh>("FogOfWar");
    Mesh& m = *s.square;
    const float pad = FogOverlay::kMargin, y = FogOverlay::kHeight;
    const float a = x0 - pad, b = z0 - pad, c = x0 + size + pad, d = z0 + size + pad;
    const std::vector<Vector3> corners = {{a, y, b}, {c, y, b}, {c, y, d}, {a, y, d}};
    if (m.vertices != corners) {
        const float lo = -pad / size, hi = 1.0f + pad / size;
        m.vertices = corners;
        m.normals.assign(4, Vector3{0.0f, 1.0f, 0.0f});
        m.uv = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
        m.triangles = {0, 2, 1, 0, 3, 2};
        m.MarkChanged();
    }
    return &m;
}

}  // namespace

FogOverlay* FogOverlay::AttachTo(BattleFog* fog) {
    if (fog == nullptr || fog->gameObject() == nullptr) return nullptr;
    GameObject* go = GameObject::Create("FogOverlay", fog->transform());
    auto* overlay = go->AddComponent<FogOverlay>();
    overlay->fog_ = fog;
    overlay->renderer_ = go->AddComponent<MeshRenderer>();
    Material* m = overlay->renderer_->material();
    m->SetShader("Unlit");
    m->SetBlend(Material::Blend::Alpha);
    m->renderQueue = Material::kOverlayQueue;
    // Nothing is drawn until the first pass is in.
    overlay->renderer_->SetEnabled(false);
    fog->SetOverlay(overlay);
    return overlay;
}

void FogOverlay::Shade(uint8_t fogAlpha, uint8_t out[4]) {
    // A deep night blue: the sea under it still reads as sea.
    out[0] = 8;
    out[1] = 14;
    out[2] = 30;
    out[3] = static_cast<uint8_t>(std::lround(static_cast<float>(fogAlpha) * kDarkAlpha));
}

void FogOverlay::Upload(const std::vector<uint8_t>& rgba, int cells, float originX, float originZ,
                        float worldSize) {
    if (renderer_ == nullptr || cells <= 0 || !(worldSize > 0.0f) || !std::isfinite(originX) ||
        !std::isfinite(originZ) || !std::isfinite(worldSize))
        return;
    const size_t count = static_cast<size_t>(cells) * static_cast<size_t>(cells);
    // A texture of another size than it claims is not drawn rather than read past its end.
    if (rgba.size() != count * 4) return;
    pixels_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) Shade(rgba[i * 4 + 3], &pixels_[i * 4]);
    texture_ = TextureOf(cells);
    texture_->SetPixels32(pixels_);
    texture_->Apply();
    mesh_ = SquareOf(originX, originZ, worldSize);
    renderer_->mesh = mesh_;
    renderer_->material()->SetMainTexture(texture_);
    renderer_->SetEnabled(true);
}

void FogOverlay::OnDestroy() {
    if (renderer_ != nullptr) renderer_->mesh = nullptr;
    if (fog_ != nullptr && BattleFog::Current() == fog_) fog_->SetOverlay(nullptr);
    fog_ = nullptr;
}

}  // namespace naval
