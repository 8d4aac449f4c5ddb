#pragma once

// The tip components drawn on the sea around battle roles: a building's alert
// ring, the protagonist's weapon rings, a skill's aim parts and the focus-fire
// ring. Each part is a template object scaled to size: a part modelled with
// radius 0.5 gets the local scale (2r, 1, 2r) for a radius r. Their parts are
// found by child name in the templates ("Tip"/"Ring", "Ring0".., "CircleMax",
// "Direction"...). View state only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "battle/roles/ai/TowerAI.h"
#include "math/FInt.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

class MeshRenderer;
class ParticleSystem;
class Sprite;
class Transform;
class WarRole;
struct SkillReleaseData;

namespace TAction {

enum class WeaponTipType : int32_t { None = 0, Show = 1, Hide = 2 };
enum class TipType : int32_t { None = 0, CircleMax = 1, CircleMin = 2, Direction = 3, Fan = 4 };
enum class SkillTipType : int32_t { None = 0, Show = 1, Hide = 2 };
using naval::BuildingTipType;

// The colour property the ring materials glow with.
inline constexpr const char* kEmisColor = "_EmisColor";

// (2r, 1, 2r) for a radius r.
Vector3 RingScale(float r);

class BuildingRangeTip final : public Component {
  public:
    void ShowTip(BuildingTipType type, FInt radius);
    static Color ColorOf(BuildingTipType type);

    Transform* Tip = nullptr;
    MeshRenderer* Renderer = nullptr;
    BuildingTipType _type = BuildingTipType::None;
    FInt _range = FInt::Zero;

  protected:
    void Awake() override;
    void OnDisable() override;
};

class WeaponSingleTip final : public Component {
  public:
    void Show(FInt radius);
    void Hide();
    void ChangeRange(FInt radius);

    Transform* Tip = nullptr;
    MeshRenderer* Renderer = nullptr;
    Color _color{0.0f, 1.0f, 1.0f, 1.0f};
    FInt _range = FInt::Zero;

  protected:
    void Awake() override;
    // The rings keep their world rotation: they do not turn with the ship.
    void LateUpdate() override;
};

class WeaponRangeTip final : public Component {
  public:
    void ShowTip(WeaponTipType type, const std::vector<FInt>& radii);
    void Hide(bool change);
    void CheckLayer();
    void ChangeState(bool show);

    std::vector<WeaponSingleTip*> _tips;
    WeaponTipType _type = WeaponTipType::Hide;
    std::vector<FInt> _range;
    bool _canShow = true;

  protected:
    void Awake() override;
    void OnDisable() override { Hide(true); }

  private:
    const std::vector<FInt>* lastShown_ = nullptr;
};

struct TipMesh {
    TipType Type = TipType::None;
    naval::Transform* Transform = nullptr;
    MeshRenderer* Mate = nullptr;
    Sprite* Nomal = nullptr;
    Sprite* Warn = nullptr;
    bool _use = false;

    bool Use() const { return _use; }
    void SetUse(bool use) {
        _use = use;
        SetUseState();
    }
    void SetUseState();
    void CancelState(bool on);
};

class SkillRangeTip final : public Component {
  public:
    void ShowTip(const SkillReleaseData& data);
    void HideAll();
    void SetRange(TipType type, FInt tableRadius);
    void RefreshAngle(float degrees);
    void SetAngle(float degrees);
    void CancelState(bool on);
    void SetRole(const WarRole* role);
    void SetPos() {}
    const TipMesh* Part(TipType type) const;

    std::vector<TipMesh> TipMeshs;
    std::map<TipType, TipMesh> _tips;
    // Registry index of the followed role; -1 none.
    int32_t _role = -1;

  protected:
    void Awake() override;
    void LateUpdate() override;
};

class FocusRangeTip final : public Component {
  public:
    // Rings on the role of registry index `target`; the effect parent takes the ring.
    void Show(int32_t self, int32_t target, float radius, bool ownSide, Transform* effectParent);
    void Hide();
    void RefreshPos();
    void RefreshPoints();
    void HidePoints(bool hide);
    bool Shown() const { return _show; }
    Color CurrentColor() const { return _color; }
    // The target's transform, looked up each time: a gone target gives none.
    Transform* Target() const;
    // Registry index to the role's transform; none for a role that is gone.
    static std::function<Transform*(int32_t)>& TargetResolver();

    static inline float SingleLength = 2.0f;
    Transform* tip = nullptr;
    Color _red{1.0f, 0.0f, 0.0f, 1.0f};
    Color _blue{0.03529412f, 0.7607843f, 1.0f, 1.0f};
    Color _color{1.0f, 0.0f, 0.0f, 1.0f};
    Transform* StartPoint = nullptr;
    Transform* EndPoint = nullptr;
    Transform* Line = nullptr;

  protected:
    void Awake() override;
    void LateUpdate() override { RefreshPos(); }

  private:
    int32_t _target = -1;
    int32_t _self = -1;
    bool _show = false;
    std::vector<ParticleSystem*> _ps;
    bool psFetched_ = false;
};

// Keeps its object at a fixed world rotation.
class AngleControl final : public Component {
  public:
    Vector3 Euler;

  protected:
    void LateUpdate() override;
};

// Registers the tip components for templates.
void RegisterTipComponents();

}  // namespace TAction
}  // namespace naval
