#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class ResourceInstanceProviderBase;
class Slider;
class Transform;
class UIEff;

// The HUD effects by name: one pool per effect name, made on first use from
// "Effects/" + name on the render layer "3DUI". Placed by the battle scene.
class UIEffManager final : public Component {
  public:
    UIEffManager();
    ~UIEffManager() override;
    static UIEffManager* Instance() { return instance_; }

    // An inactive instance of that effect; null for an empty name or a missing template.
    UIEff* GetEff(const std::string& name);
    // Back to the pool of its name; nothing when there is none.
    void Remove(UIEff* eff);
    // An instance that is being destroyed leaves its pool.
    void Forget(UIEff* eff);

    size_t PoolCount() const { return pools_.size(); }
    size_t IdleCount(const std::string& name) const;

    // Where effects hang while not in use (the battle driver's effect parent, else the scene root).
    static Transform* EffectRoot();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct EffPool {
        std::unique_ptr<ResourceInstanceProviderBase> provider;
        std::vector<UIEff*> idle;
        std::vector<UIEff*> inUse;
    };
    static inline UIEffManager* instance_ = nullptr;
    std::map<std::string, EffPool> pools_;
};

// Two sliders of a bar template; no behaviour of its own.
class MagicBar final : public Component {
  public:
    Slider* NormalSlider = nullptr;
    Slider* NormalAnimSlider = nullptr;
};

}  // namespace naval
