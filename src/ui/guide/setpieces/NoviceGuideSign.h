#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class WarRole;

// A trail of arrows on the sea from the led ship to its goal: one of three
// fixed points, or the enemy hero. Reaching the goal (or sinking that hero)
// ends the waiting guide event.
class NoviceGuideSign final : public Component {
  public:
    static constexpr int kArrowEffect = 1003;
    static constexpr int kGoalEffect = 1005;
    static constexpr int kHeroGoal = 3;
    // A ship within this many units of a fixed goal has reached it.
    static constexpr float kReach = 2.0f;
    // The longest way between two looks that counts as sailed: a frame drawn late on a slow
    // machine or a scaled clock sails a few units; a revive or a jump lands elsewhere without
    // crossing what lies between.
    static constexpr float kLongestSail = 10.0f;

    // The led ship's registry index; 0 for none.
    int32_t Role = 0;
    int EveneId = -1;
    bool bmove = false;
    int index = -1;
    float off = 2.0f;
    std::vector<GameObject*> EffectObjList;
    GameObject* TargetEffectObj = nullptr;
    Vector3 E_pos{};
    std::array<Vector3, 4> TargetPos{Vector3{-15, 0, 0}, Vector3{8, 0, 0}, Vector3{67.73f, 0, 10.44f},
                                     Vector3{0, 0, 0}};
    // The enemy hero's registry index for the last goal; 0 for none.
    int32_t BHero = 0;
    // How a reached goal is reported (the guide's registry by default).
    std::function<void(int eventId)> onReached;

    void ShowTargetPos(WarRole* role, int goal, int eventId);
    void DrawPath(Vector3 s, Vector3 e);
    void Clear(bool withGoal);
    bool bOk() const { return _bOk; }
    // This sign's handle for the guide.
    int handle() const { return handle_; }
    void SetbOk(bool v);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Whether the way sailed from `from` to `to` on the sea plane passes within kReach of `goal`.
    static bool Passes(Vector3 from, Vector3 to, Vector3 goal);

  private:
    bool _bOk = false;
    int handle_ = 0;
    // Where the ship was at the last look at a fixed goal; none before the first.
    bool looked_ = false;
    Vector3 lastLook_{};
};

}  // namespace naval
