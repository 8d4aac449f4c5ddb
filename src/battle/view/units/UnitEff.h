#pragma once

// Pooled effects that belong to one role: skill and buff effects on a ship,
// the ghost that flies between two ships. Tied to the role by the name of its
// scene object and to a skill by id, so a skill's effects stop together.
// Lifetimes run on the combat clock.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class Transform;
class UnitEffManager;

enum class UnitEffType : int32_t { Normal = 0, UI = 1 };

// Starts what an effect object plays: its particles (cleared first when `restart`, for a pooled copy
// played again) and the first clip of each animation player.
void PlayEffectObject(GameObject* go, bool restart = false);

class UnitEff final : public Component {
  public:
    UnitEffType type = UnitEffType::Normal;
    float Duration = 2.0f;  // seconds of combat time; below 0 until stopped
    int32_t _nowDuration = 0;
    std::string Name;
    int32_t SkillId = 0;
    std::string RoleObjName;
    bool use = false;
    Vector3 targetPos{};
    float speed = 2.5f;

    void init(Transform* parent, bool noParent, float z, bool setScale, int32_t skillId,
              std::string roleObjName, Vector3 position, float orientation);
    // Flies from `from` to `target`, ending there.
    void SetMove(Transform* from, Transform* target);
    void Stop() { ShowEnd(); }
    void ResetTime();
    void ShowEnd();
    bool Moving() const { return _move; }

    static void RegisterType();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Begin();
    Transform* _targetTra = nullptr;
    bool _move = false;
    // Combat time at the start: a clock set back (the game-over reset) ends the effect.
    int32_t startTime_ = 0;
};

// The battle scene's pools of unit effects by name.
class UnitEffManager final : public Component {
  public:
    static inline UnitEffManager* Instance = nullptr;
    // Ships in stealth or ghost look are drawn on this layer, lit by this light alone.
    static constexpr int kStealthLayer = 16;
    static constexpr const char* kInvisibleLight = "InvisibleLight";
    // Where an ended effect is parked.
    static constexpr Vector3 kParking{0.0f, 1000.0f, 0.0f};

    // An inactive effect of that name, taken from its pool (made from "Effects/" + name);
    // none for an empty name or a missing template (reported once per name).
    UnitEff* GetEff(std::string_view name);
    // Ends every live effect of that role object (of that skill; any for 0).
    void StopEff(std::string_view roleObjName, int32_t skillId);
    void Remove(UnitEff* eff);
    // An effect destroyed with its parent leaves the pools and the live list.
    void Forget(UnitEff* eff);

    const std::vector<UnitEff*>& effs() const { return effs_; }
    std::size_t PoolSize(std::string_view name) const;

    // The battle scene's root for effects that follow no parent.
    static Transform* EffectRoot();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<std::string, std::vector<UnitEff*>, std::less<>> AllEffDic;
    std::vector<UnitEff*> effs_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace naval
