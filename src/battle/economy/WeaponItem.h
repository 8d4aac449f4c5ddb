#pragma once

// A self-firing weapon of a bag. Every logic step it picks a target among
// those the AI lists and fires a projectile on its own rhythm: heroes at a
// random target in range (with an optional burst), towers by their own
// priority (attackers of the camp's heroes, then soldiers, then the nearest),
// every other unit at the first entry of its fire list. Times are combat
// milliseconds; the only random draws are the battle's.

#include <string>
#include <vector>

#include "battle/actions/units/UnitTargetList.h"
#include "battle/economy/ItemBase.h"
#include "platform/engine/Vector3.h"

namespace naval {

class WeaponItem;

// What the weapons show and sound: one per battle from the view, silent until
// then. Nothing here may change simulated state.
class IWeaponView {
  public:
    virtual ~IWeaponView() = default;
    // A shot's fire sound `soundId` at `at`, for the role of `roleId`.
    virtual void FireSound(WeaponItem&, int32_t /*soundId*/, Vector3 /*at*/, int32_t /*roleId*/) {}
    // The beam weapon's look.
    virtual void Create(WeaponItem&) {}
    virtual void Destroy(WeaponItem&) {}
    // The beam from `from` turned to `yaw` degrees about the up axis, `length` long, its hit at `hit`.
    virtual void Show(WeaponItem&, Vector3 /*from*/, float /*yaw*/, float /*length*/, Vector3 /*hit*/) {}
    virtual void Hide(WeaponItem&) {}

    static IWeaponView& Current();
    // Not owned; null puts the silent one back.
    static void Install(IWeaponView* view);
};

class WeaponItem final : public ItemBase {
  public:
    // The hero gun that fires a beam instead of shells.
    static constexpr int32_t BeamItemId = 10312;
    // A shot landing farther than this from its target is logged.
    static constexpr int32_t FarShotWarning = 30;

    WeaponItem() { hasState_ = true; }

    void Init(WarRole* self, const ItemBaseConfig& config) override;
    void OnRemove() override;
    void Release() override { OnRemove(); }
    void SetForceTarget(Unit* target) override { FireTarget = target; }
    void FixedUpdateFunction() override;
    void Reset() override;

    bool CanFire() const;
    bool IsTargetInAttackRange(const Unit& own, const Unit& target) const;
    // Targets in range from the unit's fire list, in its order; the forced ones when any is in range.
    std::vector<Unit*> GetTargetList() const;
    // A hero's aim: true when this step shoots.
    bool PrepareTarget();
    void JiGuangFire();
    void TowerFire();
    void Fire();
    void CreateBullet();
    static std::string UnitList2String(const std::vector<Unit*>& list);

    // Hero shot interval in ms: the weapon's speed less the unit's flat bonus, over its percent bonus.
    int32_t HeroFireInterval() const;

    void StateMark(StateValues& values) const override;
    void HashState(StateHasher& h) const override;
    bool StateMoved() const override { return SeenMoved(); }
    // StateMoved, inline for a walk that knows the kind.
    [[gnu::always_inline]] bool SeenMoved() const {
        const int32_t target = FireTarget != nullptr ? TargetIndex() : 0;
        const Seen now{AttackRange.RawValue(), target,      NextFiredTime, firingSpeed,
                       firingSpeed2,           BulletIndex, Fired2Start,   JiGuangShow};
        const uint64_t d = static_cast<uint64_t>(now.range ^ seen_.range) |
                           static_cast<uint32_t>((now.target ^ seen_.target) | (now.next ^ seen_.next) |
                                                 (now.speed ^ seen_.speed) | (now.speed2 ^ seen_.speed2) |
                                                 (now.bullet ^ seen_.bullet)) |
                           static_cast<uint64_t>(now.burst != seen_.burst) |
                           static_cast<uint64_t>(now.beam != seen_.beam);
        if (d == 0) [[likely]]
            return false;
        seen_ = now;
        return true;
    }

    // The hashed state first and together, then the state the item saw last beside it: the item's
    // check reads these lines alone.
    // World units: the table range (final ViewRadius of the fire set) over 75.
    FInt AttackRange = FInt::Zero;
    Unit* FireTarget = nullptr;
    int32_t NextFiredTime = 0;
    int32_t firingSpeed = 0;
    int32_t firingSpeed2 = 0;
    int32_t BulletIndex = 0;
    bool Fired2Start = false;
    // The beam's look (view only).
    bool JiGuangShow = false;

  private:
    // StateMark's values as they were at the last check, compared word by word.
    struct Seen {
        int64_t range = 0;
        int32_t target = 0, next = 0, speed = 0, speed2 = 0, bullet = 0;
        bool burst = false, beam = false;
    };
    mutable Seen seen_;
    // The index of the role of the target (there is one), 0 for none.
    int32_t TargetIndex() const;

  public:
    int32_t FiringInterval = 0;
    float currentAngle = 0.0f;
    FInt Distance = FInt::Zero;

  private:
    Unit* OwnUnit() const;
    // A tower's targets of this step, kept for their storage (no state between steps).
    UnitTargetList<struct TowerTargets> towerTargets_;
    // GetTargetList's answer in buffers kept for their storage; valid until the next call.
    const std::vector<Unit*>& Targets() const;
    mutable UnitTargetList<struct WeaponTargetsInRange> inRange_;
    mutable UnitTargetList<struct WeaponTargetsForced> forced_;
    bool IsBeam() const { return ItemID == BeamItemId; }
    void BeamView();
};

}  // namespace naval
