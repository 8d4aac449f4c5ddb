#pragma once

// A sea mine laid by a buff: it flies to its landing point for 500 ms, then
// watches a small circle for enemy (or neutral) heroes and soldiers for up to
// 30 s; once one is inside, it blasts 200 ms later, damaging and giving buffs
// to every hero and soldier of those sides in a slightly larger circle.
//
// States: 0 flying, 1 armed, 2 fuse, 3 blast, 4 finished.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"
#include "battle/actions/skills/objects/Protuct.h"
#include "foundation/tables/SkillRecords.h"
#include "math/FInt.h"

namespace naval {

class AttributeInfo;
class ProtuctManager;

class Mine final : public Protuct {
  public:
    // Lays a mine of owner's skill at data, registered with manager; null (and nothing
    // registered) without a landing point. buffIds: "|"-separated ids given to each victim.
    static Mine* Create(ProtuctManager& manager, Unit* owner, const TransformData* data, int32_t skillId,
                        std::string_view buffIds, int32_t name = 0);

    Mine(Unit* owner, const TransformData* data, int32_t skillId, std::string_view buffIds);
    ~Mine() override;

    void FixedUpdate() override { Active(); }
    bool LeftUnitsAlone() const override { return !blasted_; }
    void ToStop() override;
    void Hash(StateHasher& h) const override;

    int32_t State() const { return state; }
    const SelfInfo& SelfData() const { return selfData; }
    const std::vector<int32_t>& BuffIds() const { return buffIds; }

    int32_t Name = 0;

  private:
    void Active();
    void SetTransData();
    // True while still flying.
    bool ShowToPos();
    bool SearchTarget();
    // True when the watch is over.
    bool ProcessDuration();
    // True when the fuse has burnt.
    bool ProcessDelay();
    void AttackTarget();
    void AttackTarget(Unit* target);

    TransformData stratTrans;
    std::optional<TransformData> endTrans;
    FInt delayToStart = FInt(500);
    FInt showTime = FInt::Zero;
    SelfInfo selfData;
    TargetInfo targetInfo;
    RangeModeInfo touchRange;
    RangeModeInfo hurtRange;
    std::vector<int32_t> buffIds;
    FInt duration = FInt(30000);
    FInt delay = FInt(200);
    FInt currTime = FInt::Zero;
    int32_t state = 0;
    // The manager it was laid with: its shared view of the units answers the watch.
    ProtuctManager* manager_ = nullptr;
    // Set by the frame of the blast, the one step that changes units.
    bool blasted_ = false;
    // Search scratch, kept so that a steady frame allocates nothing.
    std::vector<Unit*> targets_;
};

}  // namespace naval
