#pragma once

#include <optional>

// The battle camera rig: once per rendered frame, after the other per-frame
// work, it stands at a fixed pitch and distance behind the local player's
// hero and asks every role to refresh its look. It also runs free look (the
// minimap drives the camera target), the game-over move over the fallen base
// and the delayed result window. It reads the simulation only; the one write
// is the base's end-of-death step at the end of the game-over show, which ends
// the battle as the battle expects.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/OccupyMessage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

class Camera;

class GameObject;
class IUnitRole;
class WarRole;

class CameraControl final : public Component {
  public:
    static inline CameraControl* Instance = nullptr;

    float targetDistance = 80.0f;
    float CameraAngleX = 0.0f;
    float CameraAngleY = 0.0f;
    GameObject* pObject = nullptr;  // "CameraTarget"
    bool bGameOver = false;
    Tweener tweener;
    float twtime = 0.0f;
    bool bAnimaMove = false;
    bool bUnbundling = false;
    float Unbundtime = 0.05f;
    bool hideAllUI = false;

    // Effect shown on the fallen base when the game-over move arrives.
    static constexpr int32_t kBaseEffectId = 3010;

    void ResetCamera();
    void ToggleAllUI();

    // Event-bus handlers.
    void GameOver(IUnitRole* base);
    void DelayOpenBattleFinish(int ms);
    void CameraMoveUnbundl(Vector3 position);
    void CameraMoveUnbundlSign(bool on);
    void CameraMoveUnbundl2(Vector3 offset);
    // The game-over show after the move (effect, then the death animation, then its end).
    void JiDiEffect();
    void JiDiEffect_1();

    // Registry index of the followed hero, 0 until found; of the fallen base.
    int32_t SelfRoleIndex() const { return selfRole_; }
    int32_t JiDiRoleIndex() const { return jiDiRole_; }
    // Frames on which the roles' looks were refreshed.
    std::int64_t RefreshCount() const { return refreshes_; }
    // Timers on real time still to run.
    std::size_t PendingTimers() const { return timers_.size(); }

    // A replay viewer's camera: the hero of `playerId` is followed instead of the local
    // player's (none: the local player's again); free look stops following and leaves the target
    // where it is moved.
    void Follow(std::optional<int32_t> playerId);
    void FreeLook();
    void MoveFreeTarget(Vector3 delta);
    std::optional<int32_t> Followed() const { return followed_; }
    Vector3 TargetPosition() const;

    // Opens the battle result window (the app's window manager installs it).
    static void SetOpenBattleFinish(std::function<void()> open);

    static void RegisterType();

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void AdoptMainCamera();
    const Camera* adopted_ = nullptr;
    WarRole* FindSelfRole();
    WarRole* JiDiRole() const;
    void Place(const WarRole& hero);
    void After(float seconds, std::function<void()> fn);
    void RunTimers(float dt);
    static void OpenBattleFinish();

    struct Timer {
        float left;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    int32_t selfRole_ = 0;
    std::optional<int32_t> followed_;
    bool freeLook_ = false;
    int32_t jiDiRole_ = 0;
    bool parented_ = false;
    std::int64_t refreshes_ = 0;
    OccupyPoint::ListenerLife life_;
    static inline std::function<void()> openBattleFinish_;
};

}  // namespace naval
