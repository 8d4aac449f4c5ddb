#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/ui/Color.h"

namespace naval {

class Sprite;

// How a mesh is drawn: a shader by name and its named colour and float
// properties ("_Color" is the main colour). Shaders the backend does not
// know draw as "Standard" (lit); "Unlit" ignores the light.
class Material final : public Object {
  public:
    explicit Material(std::string shader = "Standard") : Object(shader), shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string s) { shader_ = std::move(s); }

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    // White when unset.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    Sprite* mainTexture = nullptr;

  private:
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace naval
