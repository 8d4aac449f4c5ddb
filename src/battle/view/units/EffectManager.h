#pragma once

// Named effects per role: at most one running effect of a name per role,
// restarted rather than duplicated (the interface-space effects of the buff
// that boards a ship). Lifetimes run on the combat clock in milliseconds.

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

class Transform;

enum class UnitFXType : int32_t { Scene = 0, UI = 1 };

class UnitFX final : public Component {
  public:
    UnitFXType type = UnitFXType::Scene;
    std::string Name;
    int32_t RoleIndex = 0;
    int32_t SkillId = 0;
    int32_t Duration = -1;  // ms of combat time; below 0 until stopped
    int32_t _curDuration = 0;
    float OffsetZ = 0.0f;

    void Init(Vector3 position, Transform* target, bool noParent, bool refreshPos);
    // Starts again at its stored place, without the start flags.
    void Reset();
    void Stop();
    bool Running() const;

    static void RegisterType();

  protected:
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void PlaceOnInterface();
    Transform* _targetTra = nullptr;
    Vector3 _targetPos{};
    bool _noParent = false;
    bool _refreshPos = false;
    int32_t startTime_ = 0;
};

class EffectManager {
  public:
    static EffectManager& Instance();
    // The instance when there is one.
    static EffectManager* Current();
    // Drops every role's effects, the pools and the instance (at the battle's end).
    static void Clear();

    // An effect to start with UnitFX::Init, or none: none when the role runs one of that name
    // (it restarts instead), for an empty name or a missing template.
    UnitFX* Add(int32_t roleIndex, std::string_view name, int32_t skillId);
    // Role -1: every role. Without a name: the effects of that skill (all for 0); with a
    // name: that effect, whatever its skill.
    void Stop(int32_t roleIndex, int32_t skillId, std::string_view name);
    void Remove(UnitFX* fx);
    void Forget(UnitFX* fx);

    UnitFX* Running(int32_t roleIndex, std::string_view name) const;
    std::size_t PoolSize(std::string_view name) const;

  private:
    static std::unique_ptr<EffectManager>& Slot();
    std::map<std::string, std::vector<UnitFX*>, std::less<>> _pools;
    std::map<int32_t, std::map<std::string, UnitFX*, std::less<>>> _roleList;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace naval
