/*
 * Turns a script's output into this device's battle input, one record per active step. Special
 * operations wait in a bounded queue until UpdateFunction moves the oldest onto a record whose
 * special slot is free. The finished record is packed with the seat, then joins the scene's list
 * or goes to the relay client.
 */
#include "battle/loop/BattleInput.h"

#include <string>

#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "platform/engine/Debug.h"

namespace naval {

ScriptedInput::Script ScriptedInput::Wander() {
    return [](uint32_t n) -> std::optional<HandleClass> {
        HandleClass h;
        // The direction keeps counting through the stop: steps 45 to 59 give 4, steps 60 to 89
        // give 0, and step 90 resumes at 7.
        h.dirParam.Dir = static_cast<uint16_t>(n % 90 < 60 ? 1 + (n / 15) % 16 : 0);
        return h;
    };
}

void QueueSpecialOperation(std::deque<SpecialParam>& pending, int32_t specialenum, int32_t param1,
                           int32_t param2) {
    // With 31 waiting one more fits; with 32 the newcomer is dropped and the queue stays as it
    // was.
    if (pending.size() >= kMaxPendingSpecialOperations) {
        Debug::LogWarning("input: special operation " + std::to_string(specialenum) +
                          " refused: " + std::to_string(pending.size()) + " operations wait already");
        return;
    }
    SpecialParam p;
    p.SpecialEnum = static_cast<uint16_t>(specialenum);
    p.param1 = static_cast<uint16_t>(param1);
    p.param2 = static_cast<uint16_t>(param2);
    pending.push_back(p);
}

void ScriptedInput::SetOtherParam(int32_t specialenum, int32_t param1, int32_t param2) {
    QueueSpecialOperation(pending_, specialenum, param1, param2);
}

void ScriptedInput::UpdateFunction() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    LockStepSDKManager* lockstep = LockStepSDKManager::Instance();
    const bool local = scene != nullptr && scene->NoServer;
    // Returning before the script runs keeps steps_ still, so waiting for the relay uses up no
    // scripted input.
    if (!local && (lockstep == nullptr || lockstep->status != eStatus::AllReady)) return;
    std::optional<HandleClass> next = script_ ? script_(steps_) : std::optional<HandleClass>(HandleClass{});
    ++steps_;
    if (!next && pending_.empty()) return;
    HandleClass h = next ? *next : HandleClass{};
    // SpecialEnum 0 marks a free slot; otherwise the queue waits for a later record.
    if (h.specialParam.SpecialEnum == 0 && !pending_.empty()) {
        h.specialParam = pending_.front();
        pending_.pop_front();
    }
    ++sent_;
    int redundance = 0;
    if (h.skillParam.SkillKeyIndex != 0) {
        h.skillParam.optType = static_cast<uint8_t>(LockStepTools::SkillNum);
        redundance = 2;
    }
    if (h.specialParam.SpecialEnum != 0) {
        h.specialParam.optType = static_cast<uint8_t>(LockStepTools::OtherOptNum);
        redundance = 2;
    }
    const IRoomInformation* room = LockStepTools::roomInformation();
    const auto seat = static_cast<uint8_t>(room != nullptr ? room->MyIndex() : 0);
    const LockStepTools::Records& records =
        LockStepTools::MyHandle(seat, h.dirParam, h.skillParam, h.specialParam);
    // The check at the top guarantees scene here and lockstep in the other branch.
    if (local) {
        scene->AllPlayerHandleList.push_back(LockStepTools::RoadHandleClass(records));
    } else if (!Global::PauseAll) {
        lockstep->SendInput(records, redundance);
    }
}

}  // namespace naval
