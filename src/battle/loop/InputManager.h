#pragma once

// This device's controls, one input record per logic step: the direction of
// the on-screen joystick (or of the movement keys), the pending skill cast and
// the pending special operation that the battle interface queued since the
// last step. In a networked battle the record goes to the relay client, in a
// local battle straight to the scene driver. The directions and own positions
// sent are kept, so that the own role's display offset can be corrected when
// the own input comes back in a simulated frame.
//
// Direction codes: 0 none; from an angle a (degrees from +x, counter-clockwise)
// int((a + 11) / 22 + 1), so 1 for [0, 11), k for [22k - 33, 22k - 11) and 17
// from 341 on; keys: D 1, W + D 3, W 5, W + A 7, A 9, S + A 11, S 13, S + D 15.

#include <cstdint>
#include <deque>
#include <vector>

#include "battle/common/HandleClass.h"
#include "battle/loop/BattleInput.h"
#include "math/Vector3d.h"
#include "platform/engine/Component.h"

namespace naval {

class VirtualJoystick;

class InputManager final : public Component, public IBattleInput {
  public:
    static constexpr int DirCount = 16;
    static constexpr size_t kMaxPendingOperations = kMaxPendingSpecialOperations;

    static InputManager* Instance() { return instance_; }
    // The code of an angle in degrees.
    static uint8_t DirCodeOfAngle(double angle);

    void Init() override;
    // A skill cast for the next record (a later one in the same step replaces it).
    void SetSkillParam(int32_t skillIndex, int32_t param1, int32_t param2);
    // A special operation for a coming record: one per record, in the order queued, so a second
    // operation in one step goes with the next step's record instead of replacing the first.
    void SetOtherParam(int32_t specialenum, int32_t param1, int32_t param2) override;
    void UpdateFunction() override;
    DirParam SetDir();
    void Reset();
    // Display correction of the own role from the position sent with input stepIndex.
    void PositionOffest(int32_t stepIndex);

    // The on-screen joystick of the platform (not owned); none: keyboard only.
    VirtualJoystick* joystick = nullptr;
    bool joystickEnabled = true;
    double currentAngle = 0.0;
    uint8_t Dirbyte = 0;
    DirParam dirParam;
    SkillParam skillParam;
    SpecialParam OtherParam;
    std::vector<uint16_t> NoteDir;
    std::vector<Vector3d> NoteVector3s;
    Vector3d OffestVector3;
    int32_t sendInputCount = 0;
    int32_t SendCount = 0;
    int32_t InputIndex = 0;
    bool KeyStart = true;
    size_t PendingOperations() const { return pending_.size(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline InputManager* instance_ = nullptr;
    bool initialised_ = false;
    std::deque<SpecialParam> pending_;
};

}  // namespace naval
