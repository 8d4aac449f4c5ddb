#pragma once

// Developer aids for battle scenes, placed on a scene object by a developer
// (the client adds them only with its developer setting):
//   TestSp      keyboard test keys: buffs, a shown heal number, experience, a
//               blue defeat, camera shakes and a camera fly between two points
//   LocalDis_T  a geometry probe: how far a target lies along and across a
//               ship's heading, computed in fixed point
//   SyncManager, SyncPlayer, SyncBullet  named for synchronisation, no behaviour
// They act outside the lockstep input stream: a battle driven with them is not
// reproduced by other clients or by a replay.

#include <array>
#include <functional>

#include "math/Vector2d.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class Transform;

class TestSp final : public Component {
  public:
    // Class-level attribute logging switch, copied from Log every frame.
    static inline bool AttribLog = false;
    // The camera's flight to a point (the battle view installs it): field of view 20, the
    // camera controller off, the rig there in 1 s, then the field of view 20 to 15 in 1 s.
    static void SetCameraFly(std::function<void(Vector3 point)> fly);

    bool Log = false;
    bool addBuff = false;
    int nowCamp = 1;
    std::array<Vector3, 2> endPos{Vector3(-90, 0, 8), Vector3(90, 0, 8)};

  protected:
    void Update() override;
};

class LocalDis_T final : public Component {
  public:
    struct Probe {
        // Cosine between the heading and the direction to the target.
        FInt cos;
        // Distance of the target along the heading, and across it (from the foot point).
        FInt along;
        FInt across;
        Vector2d foot;
    };
    // Where `target` lies against the heading from `role` towards `endPoint`.
    static Probe Measure(Vector2d role, Vector2d endPoint, Vector2d target);

    Transform* Role = nullptr;
    Transform* EndPoint = nullptr;
    Transform* Target = nullptr;
    Transform* TargetMapped = nullptr;
    Vector2d RolePos;
    Vector2d EndPointPos;
    Vector2d TargetPos;

  protected:
    void Update() override;
};

class SyncManager final : public Component {
  public:
    static SyncManager* mSyncManager() { return instance_; }

  protected:
    void Awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline SyncManager* instance_ = nullptr;
};

class SyncPlayer final : public Component {};
class SyncBullet final : public Component {};

}  // namespace naval
