#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Vector4.h"
#include "platform/ui/Color.h"

namespace naval {

// How a mesh is drawn: a shader by name and named properties that view code
// sets at run time. Usage:
//     Material* m = renderer->material();
//     m->SetColor("_Color", {1, 0, 0, 1});       // main colour
//     m->SetTexture("_MainTex", sprite);         // a Sprite or a Texture2D
//     m->SetFloat("_Opacity", 0.5f);
//     m->SetBlend(Material::Blend::Alpha);       // drawn after opaque, back to front
// What the backend reads: "_Color" × "_TintColor" × "_MainTex" for the
// surface, "_EmissionColor" (× "_EmissionMap") added unlit, "_Cutoff" for
// alpha-tested materials, "_MainTex_ST" (a vector: tiling x, y and offset
// z, w of the main texture's coordinates, which then repeat: a moving sea).
// Shaders the backend does not know draw as
// "Standard" (lit); "Unlit" and every "Particles/..." shader ignore the light.
// Other properties are kept for the view code (and the null backend's
// recorded frames) without a meaning to the backend.
class Material final : public Object {
  public:
    enum class Blend { Opaque = 0, Alpha = 1, Additive = 2 };
    // Render queues as the field numbers them: below kTransparentQueue draws
    // opaque front to back; from it on blended, back to front; from
    // kOverlayQueue on last, over everything (no depth test).
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOverlayQueue = 4000;

    explicit Material(std::string shader = "Standard") : Object(shader), shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string s) { shader_ = std::move(s); }
    bool lit() const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    // White when unset.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetVector(std::string_view name, Vector4 v) { vectors_[std::string(name)] = v; }
    // Zero when unset.
    Vector4 GetVector(std::string_view name) const;
    // A texture is a Sprite (an image asset) or a Texture2D; null clears it.
    void SetTexture(std::string_view name, const Object* texture);
    const Object* GetTexture(std::string_view name) const;
    const Object* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Object* t) { SetTexture("_MainTex", t); }
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, const Object*, std::less<>>& textures() const { return textures_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }

    Blend blend() const { return blend_; }
    // Also moves the queue: blended materials to the transparent queue, opaque back to geometry.
    void SetBlend(Blend b);
    int renderQueue = kGeometryQueue;
    bool transparent() const { return renderQueue >= kTransparentQueue; }
    bool doubleSided = true;

    // An independent copy: shader, properties, blend and queue.
    std::unique_ptr<Material> Clone() const;
    void CopyFrom(const Material& other);

  private:
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, const Object*, std::less<>> textures_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    Blend blend_ = Blend::Opaque;
};

}  // namespace naval
