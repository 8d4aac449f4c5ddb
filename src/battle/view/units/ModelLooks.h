#pragma once

// The stealth fade and the ghost and invincible looks of a ship model. The
// unit's stealth module and ghost phase drive them; they write only the
// materials of the renderers below their object. A look's "materials" are
// shader names here: a renderer carries one material whose shader changes.

#include <map>
#include <string>
#include <vector>

#include "battle/actions/units/UnitViewSeams.h"
#include "platform/tween/Tweener.h"

namespace naval {

class Material;

// Materials of every renderer below an object, inactive ones too.
std::vector<Material*> MaterialsBelow(GameObject* go);

// The shaders a model's materials had of their own, given back when a look ends (an unlit
// lantern stays unlit).
class ModelLookShaders {
  public:
    void Put(const std::vector<Material*>& materials, const std::string& shader);
    // Each material its own shader again; `normal` for one never seen.
    void Restore(const std::vector<Material*>& materials, const std::string& normal);

  private:
    std::map<const Material*, std::string> own_;
};

class ModelInvisibleLook final : public ModelInvisible {
  public:
    std::string NormalMaterial = "Standard";
    std::string InvisibleMaterial = "Invisible";
    bool show = false;  // fading
    float duration = 0.5f;
    float fromC = 0.0f;
    float toC = 0.39f;
    float from = 0.0f;
    float to = 1.0f;
    float curValue = 0.0f;
    bool invisible = false;

    void ChangeStatus(bool invisible, int durationMs) override;
    void Stop() override;

  protected:
    void Update() override;

  private:
    void Write(const std::vector<Material*>& materials) const;
    ModelLookShaders shaders_;
};

class GhostViewLook final : public GhostView {
  public:
    std::string NormalMaterial = "Standard";
    std::string InvisibleMaterial = "Ghost";
    std::string InvincibleMaterial;  // none: no invincible look
    GameObject* InvincibleEff = nullptr;
    static constexpr float kFade = 0.5f;
    static constexpr int kHiddenLayer = 8;
    static constexpr int kStealthLayer = 16;

    void InvisibleState(bool on) override;
    void State(bool on) { InvisibleState(on); }
    void InvincibleState(bool on) override;
    bool OnInvisible() const { return _onInvisible; }
    // Puts the look's parts on the layer its state draws them on (after the model's layer was set).
    void Relayer();
    bool OnInvincible() const { return _onInvincible; }

  private:
    void Shader(const std::string& name);
    void Apply(float v);

    bool _onInvisible = false;
    bool _onInvincible = false;
    float v_ = 1.0f;
    Tweener tween_;
    ModelLookShaders shaders_;
};

}  // namespace naval
