#pragma once

// What the frost field and the frost path share: an area fixed at creation in
// front of the owner's skill position, strikes on the units of other camps
// inside, and an aura: units of other camps inside carry buff 500511, units of
// the owner's camp with unit id 1005 carry 500510.
//
// The object takes away only the aura buffs it gave: a unit that already had
// the buff from another source when it came in keeps it when it leaves. Every
// aura buff it gave goes when the area empties, when the object ends, and
// when it is stopped (its owner's death, the battle's teardown).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/actions/skills/SearchRecords.h"
#include "battle/actions/skills/objects/Protuct.h"
#include "battle/actions/units/UnitHandle.h"
#include "foundation/tables/SkillRecords.h"
#include "math/FInt.h"

namespace naval {

class AttributeInfo;
class ProtuctManager;

class FrostArea : public Protuct {
  public:
    static constexpr int32_t kAllyAuraBuff = 500510;
    static constexpr int32_t kEnemyAuraBuff = 500511;
    static constexpr int32_t kAllyAuraUnit = 1005;

    ~FrostArea() override;

    void FixedUpdate() override { Active(); }
    void ToStop() override;
    void Hash(StateHasher& h) const override;

    int32_t State() const { return state; }
    int32_t HurtNum() const { return hurtNum; }
    const SelfInfo& SelfData() const { return selfData; }
    // The units that carry this object's aura buffs.
    const std::vector<UnitHandle>& SelfTargetList() const { return selfTargetList; }
    const std::vector<UnitHandle>& EnemyTargetList() const { return enemyTargetList; }

  protected:
    FrostArea(Unit* owner, const TransformData* data, int32_t skillId, const RangeModeInfo& area,
              int32_t hurtNum, int32_t durationMs, int32_t damageIndex);
    // Registers with manager when the object has its area; else ends it and gives null.
    static FrostArea* Register(ProtuctManager& manager, std::unique_ptr<FrostArea> object);

    virtual void Active() = 0;
    // After a strike's damage, on a victim still alive (the field's freeze).
    virtual void AfterStrike(Unit*) {}
    virtual uint32_t Kind() const = 0;

    // Adds a frame; true once currTime reaches limit.
    bool Count(FInt limit);
    bool ProcessDelay() { return Count(delay); }
    void ProcessAtk();
    void AttackTarget(Unit* target);
    void ProcessEffect();
    void GetTarget(std::vector<Unit*>& out);
    void ProcessTarget(const std::vector<Unit*>& inside);
    void ProcessEnd();

    std::optional<TransformData> endTrans;
    SelfInfo selfData;
    TargetInfo attackTargetInfo;
    TargetInfo checkTargetInfo;
    RangeModeInfo range;
    int32_t hurtNum = 0;
    FInt duration;
    FInt delay = FInt::Zero;
    FInt currTime = FInt::Zero;
    int32_t state = 0;
    int32_t damageIndex = 0;
    std::vector<UnitHandle> selfTargetList;
    std::vector<UnitHandle> enemyTargetList;

  private:
    // Scratch, kept so that a steady frame allocates nothing.
    std::vector<Unit*> found_;
    std::vector<UnitHandle> newAllies_;
    std::vector<UnitHandle> newOthers_;
};

// A circle of radius 700 (table units) that strikes once, freezing the survivors, and keeps its
// aura for 2000 ms. Until its first main frame it ends with its owner.
class FrostField final : public FrostArea {
  public:
    static constexpr int32_t kFrozenBuff = 201704;

    static FrostField* Create(ProtuctManager& manager, Unit* owner, const TransformData* data,
                              int32_t skillId);
    FrostField(Unit* owner, const TransformData* data, int32_t skillId);

  private:
    void Active() override;
    void AfterStrike(Unit* target) override;
    uint32_t Kind() const override { return 2; }
    void CreatFrozenEff(Unit* target);
};

// A rectangle 300 wide and 1500 long (table units) ahead of the skill position that strikes four
// times, 1000 ms apart, and keeps its aura for 4000 ms.
class FrostPath final : public FrostArea {
  public:
    static FrostPath* Create(ProtuctManager& manager, Unit* owner, const TransformData* data,
                             int32_t skillId);
    FrostPath(Unit* owner, const TransformData* data, int32_t skillId);

    void Hash(StateHasher& h) const override;

  private:
    void Active() override;
    uint32_t Kind() const override { return 3; }

    FInt interval = FInt(1000);
    FInt currAtkTime = FInt::Zero;
};

}  // namespace naval
