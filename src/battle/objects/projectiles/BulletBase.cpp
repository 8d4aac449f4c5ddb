/*
 * Runs one shot as a state machine and turns its hit into a damage computation. InitBody,
 * SetAttribs and SetTarget (plus SetSkill for a skill's shot) prepare it; FixedUpdateFunction then
 * takes it from Start through Living, StopAni, PoolTime and Over back to None. Start builds the
 * damage request, Living moves the shot until DistanceListener finds the aim point reached, and
 * SetStop computes the damage. BackPool hands the instance to the manager and wipes it for its
 * next flight. Firer and target are held as handles and looked up again when needed, since either
 * may leave the battle in mid-flight.
 */
#include "battle/objects/projectiles/BulletBase.h"

#include <array>
#include <utility>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// The weapons whose shots vanish in the step after their hit.
constexpr std::array<int32_t, 3> kNoLingerItems = {10101, 10201, 10301};

bool CanShowEff(Vector2d at) {
    return UnitServices::Current().CanShowEff(at);
}

// The fire height of a firer by its sub type.
FInt FireHeight(UnitSubType type) {
    // Types not listed here fire from the default height of 1.5.
    switch (type) {
        case UnitSubType::Tower:
            return FInt(3.5f);
        case UnitSubType::Port:
        case UnitSubType::Base:
            return FInt(4.5f);
        case UnitSubType::Fountain:
            return FInt(5);
        default:
            return FInt(1.5f);
    }
}

}  // namespace

void BulletBody::SetVelocity(Vector2d v) {
    Velocity = v;
    // Setting a velocity also moves the body by one step at once, so a second call in the same
    // step moves it twice. If detalTime were 0.1, a velocity of (20, 0) would shift it by 2. A
    // zero velocity stops the body without moving it.
    Position = Position + v * Global::detalTime;
}

// ---- Set-up ---------------------------------------------------------------------------

void BulletBase::InitBody(const ItemBase& father) {
    // Starting from an empty source keeps values of an earlier firer out when the weapon has no
    // Self.
    Father = BulletSource{};
    Father.set = true;
    Unit* firer = father.Self != nullptr ? father.Self->GetUnit() : nullptr;
    Father.firer = UnitHandle::Of(firer);
    Father.firerIndex = father.Self != nullptr ? father.Self->GetRoleIndex() : 0;
    Father.ItemID = father.ItemID;
    Father.ItemType = father.ItemType;
    Father.MingZhongID = father.MingZhongID;
    Father.Music_Effect_MZ_Id = father.Music_Effect_MZ_Id;
    // Without a fire set the optional stays empty, and BuildBattleData passes null to the pool for
    // a weapon's shot.
    if (const AttributeInfo* fire = father.MyAttributeForFire()) Father.fireSet.emplace(fire);
    MingZhongID = father.MingZhongID;

    if (firer != nullptr) {
        // Every shot, a port's too, leaves from the firer's position at its type's height.
        Bounding.Position = firer->Position;
        OffsetY = FireHeight(firer->SubType());
    }
    Bounding.OffsetY = OffsetY;
    // The starting point is kept because the body moves away from it; the Start state tests
    // visibility from here to the target.
    NoteCreatePoint = Bounding.Position;
    InitProperty();
}

void BulletBase::SetAttribs(const AttributeInfo* attributeInfo, int32_t parabolaHeight, bool /*miss*/) {
    // Emptied first, so a null argument leaves no set from an earlier call; the speed is then zero
    // as well.
    Attribute.reset();
    if (attributeInfo != nullptr) Attribute.emplace(attributeInfo);
    MaxHigh = static_cast<float>(parabolaHeight);
    MoveSpeed = attributeInfo != nullptr
                    ? Global::RangeConversion(attributeInfo->GetFinalAttrib(AttributeTarget::MoveSpeed))
                    : FInt::Zero;
}

void BulletBase::SetTarget(Unit* target) {
    // Needs InitBody to have run, as the firer is looked up through Father below to turn it toward
    // the target. Setting Start is what launches the shot: in state None a step does nothing.
    Target = UnitHandle::Of(target);
    TimeF = 0.0f;
    MoveTargetPosition = target != nullptr ? target->Position : Vector2d::zero();
    CurrentState = BulletState::Start;
    Hits = 0;
    if (Unit* firer = Father.Firer(); firer != nullptr && target != nullptr) firer->ArchitectureTurn(target);
}

void BulletBase::SetSkill(const SkillItem* item) {
    // The flag is set even for a null item. The damage then still comes from Attribute as a
    // skill's, but BuildBattleData fills in no skill id, stage or level.
    fromSkill = true;
    skillItem.reset();
    if (item != nullptr) skillItem = BulletSkill{item->ID(), item->NowStage(), item->Level()};
}

void BulletBase::SetPosition(const Vector3d& pos) {
    // The ground plane is x and z in 3D but x and y in 2D, with the height kept apart: (10, 3, 25)
    // gives Position (10, 25) and a Bounding.OffsetY of 3.
    Bounding.Position = Vector2d(pos.x, pos.z);
    Bounding.OffsetY = pos.y;
}

void BulletBase::FollowTarget() {
    // A dead or vanished target leaves the shot where it is.
    if (Unit* t = TargetUnit(); t != nullptr && !t->Dead()) Bounding.Position = TargetPoint(*t);
}

Vector2d BulletBase::TargetPoint(const Unit& target) const {
    return target.WarRole() != nullptr ? target.WarRole()->GetPoint2d() : target.Position;
}

// ---- The step ---------------------------------------------------------------------------

void BulletBase::FixedUpdateFunction() {
    // The linger and pool timers advance by steps and not by a clock, so a pause freezes them
    // along with the flight.
    if (Global::PauseAll) return;
    switch (CurrentState) {
        case BulletState::None:
            break;
        case BulletState::Start: {
            // On false, BackPool has already run and set the state to None. Writing a state after
            // that would revive a bullet that was handed back.
            if (!BuildBattleData()) return;
            // Set before the transform test: a target without a transform skips this step's move
            // and Show, and the next step continues as Living.
            CurrentState = BulletState::Living;
            Unit* target = TargetUnit();
            if (target == nullptr || target->GetTransform() == nullptr) return;
            // The first step moves but does not test for arrival, so a hit comes in the following
            // step at the earliest.
            Move();
            showEff = UnitServices::Current().CanShowEff(NoteCreatePoint, target->Position);
            if (manager_ != nullptr) {
                manager_->View().Show(*this, showEff);
                if (showEff) manager_->View().SetBulletObjects(*this, true);
            }
            break;
        }
        case BulletState::Living:
            if (TargetUnit() != nullptr) {
                Move();
                DistanceListener();
            } else {
                // With the target gone the shot is hidden and parked without damage or linger; the
                // next step hands it back.
                ResetAttribute();
                CurrentState = BulletState::Over;
            }
            break;
        case BulletState::StopAni:
            SetStopAniTime();
            break;
        case BulletState::PoolTime:
            SetBackPoolTime();
            break;
        case BulletState::Over:
            BackPool();
            break;
        default:
            Debug::LogError("CurrentState type error");
            break;
    }
}

void BulletBase::RetireBattleData() {
    // The old request is kept as the one spare, which saves BuildBattleData an allocation on the
    // next flight. Without a request the present spare stays.
    if (!battleData) return;
    battleData->Clear();
    spareData_ = std::move(battleData);
}

bool BulletBase::BuildBattleData() {
    // Built in a local and moved into battleData only at the end, so a failed build never leaves a
    // half-filled request there.
    std::unique_ptr<BattleData> data = spareData_ ? std::move(spareData_) : std::make_unique<BattleData>();
    Unit* attacker = Father.Firer();
    Unit* target = TargetUnit();
    data->Attacker = attacker;
    if (attacker == nullptr || target == nullptr) {
        // Only Attacker has been written so far, and the next build overwrites it, so the spare
        // needs no Clear here.
        spareData_ = std::move(data);
        ResetAttribute();
        BackPool();
        return false;
    }
    AttributePool& pool = AttributePool::Instance();
    // The attacker's set is fetched here, once per flight; SetStop fetches the target's only at
    // the hit.
    data->AttackerAttrib = pool.GetAttrib(attacker->CurrentAttrib());
    if (fromSkill) {
        data->SubAttrib = pool.GetAttrib(Attribute ? &*Attribute : nullptr);
        data->Source = DamageSource::Skill;
        if (skillItem) {
            // The skill as the firer holds it now; the values of the moment it fired otherwise.
            const IUnitRole* role = attacker->WarRole();
            const SkillModule* skills = role != nullptr ? role->Skill() : nullptr;
            const SkillItem* live = skills != nullptr ? skills->GetSkillItem(skillItem->id) : nullptr;
            data->SkillID = skillItem->id;
            // If the skill was fired at stage 1 and the firer now holds it at stage 2, the request
            // says 2. If the firer no longer has the skill, it says 1.
            data->Stage = live != nullptr ? live->NowStage() : skillItem->stage;
            data->SkillLevel = live != nullptr ? live->Level() : skillItem->level;
        }
    } else {
        // A weapon's shot takes its second set from the source noted in InitBody; a skill's takes
        // the one given to SetAttribs.
        data->SubAttrib = pool.GetAttrib(Father.fireSet ? &*Father.fireSet : nullptr);
        const auto* role = dynamic_cast<const WarRole*>(attacker->WarRole());
        // Stays 0 for a firer that is no WarRole or has no item manager.
        data->WeaponNum = role != nullptr && role->ItemManager ? role->ItemManager->CurrentEquipNumber() : 0;
        data->Source = DamageSource::Weapon;
    }
    data->ByProjectile = true;
    bool noLinger = false;
    for (const int32_t id : kNoLingerItems) noLinger = noLinger || Father.ItemID == id;
    // A count of zero lets the first SetStopAniTime call pass straight through, so the shot is
    // hidden in the step after the hit.
    StopAniTimeCount = noLinger ? FInt::Zero : FInt(0.3f);
    // The spare was taken out above, so a request left in battleData can move into its place
    // before the new one arrives.
    RetireBattleData();
    battleData = std::move(data);
    return true;
}

// Dir is compared with the noted direction NoteDir, and a negative dot product means the shot has
// passed its aim point. Flying along +x to an aim at x = 10, a step from 9.5 to 10.3 turns Dir
// from (1, 0) to (-1, 0): the product is -1 and the shot stops. Without the sign test a fast shot
// would step over the point and miss it.
void BulletBase::DistanceListener() {
    // A shell that lands exactly on its aim point has no direction left to reverse: that is a hit too.
    if (Vector2d::Dot(Dir, NoteDir) < FInt::Zero || Dir == Vector2d::zero()) SetStop();
}

void BulletBase::SetStop() {
    Unit* target = TargetUnit();
    // A firer that left the battle while the shot flew deals nothing: its unit is gone.
    Unit* attacker = Father.Firer();
    if (battleData && target != nullptr && attacker != nullptr) {
        // The pointer stored at Start may be out of date by now, so the one just looked up
        // replaces it before the damage is computed.
        battleData->Attacker = attacker;
        battleData->Compute(target, AttributePool::Instance().GetAttrib(target->CurrentAttrib()), 0,
                            std::nullopt);
        // Counts only hits whose damage was computed; a shot whose firer or target is gone still
        // stops and lingers, but adds nothing.
        ++Hits;
        BattleCensus::Note(CensusCount::ProjectilesHit);
        if (manager_ != nullptr && manager_->KindOf(ModleID) == BulletKind::GuidedMissile)
            BattleCensus::Note(CensusCount::MissilesHit);
    }
    CurrentState = BulletState::StopAni;
    // Must come before the body is moved below, because the particle is placed at the position
    // where the shot was stopped.
    if (target != nullptr && CanShowEff(target->Position)) SetHitParticle();
    Bounding.SetVelocity(Vector2d::zero());
    // Takes back the overshoot: a shot stopped at 10.3 on its way to 10 rests at 10.
    Bounding.Position = MoveTargetPosition;
    if (manager_ != nullptr) manager_->View().SetBulletObjects(*this, false);
}

void BulletBase::SetHitParticle() {
    // Remembered so that BackPool returns the particle later. The view is told of the hit even
    // when the id is empty.
    HitParticle = !MingZhongID.empty();
    if (manager_ == nullptr) return;
    manager_->View().Hit(*this, MingZhongID,
                         Vector3d(Bounding.Position.x, Bounding.OffsetY, Bounding.Position.y),
                         Father.Music_Effect_MZ_Id, Father.firerIndex);
}

void BulletBase::SetStopAniTime() {
    // Counts up by one step per call and moves on in the first call that finds the count reached.
    // With a limit of 0.3 and a detalTime of 0.125, three calls reach 0.125, 0.25 and 0.375, and
    // the fourth goes on to PoolTime.
    if (StopAniTime < StopAniTimeCount) {
        StopAniTime = StopAniTime + Global::detalTime;
        return;
    }
    StopAniTime = FInt::Zero;
    // Also zeroes BackPoolTime, so the wait in PoolTime starts from nothing.
    ResetAttribute();
    CurrentState = BulletState::PoolTime;
}

void BulletBase::SetBackPoolTime() {
    if (BackPoolTime < BackPoolTimeCount) {
        BackPoolTime = BackPoolTime + Global::detalTime;
        return;
    }
    BackPoolTime = FInt::Zero;
    // The hand-back itself follows in the next step, when Over is handled.
    CurrentState = BulletState::Over;
}

// Hides the shot and parks it away from the fight, but leaves the state to the caller. Father,
// Target, HitParticle and the damage request stay until BackPool, which still needs the particle's
// flag.
void BulletBase::ResetAttribute() {
    SetActive(false);
    Dir = Vector2d::zero();
    BackPoolTime = FInt::Zero;
    Bounding.SetVelocity(Vector2d::zero());
    Bounding.Position = manager_ != nullptr ? manager_->BulletCreatePoint : Vector2d(900, 0);
}

void BulletBase::BackPool() {
    if (manager_ != nullptr) {
        // The wiping below runs after this call, so the instance must not be set up for a new shot
        // inside RecoveryBullet: its firer, target and state would be lost.
        manager_->RecoveryBullet(this);
        // Reads HitParticle and therefore has to come before the flag is cleared.
        if (HitParticle && !MingZhongID.empty()) manager_->View().RecoverHitParticle(*this, MingZhongID);
    }
    HitParticle = false;
    CurrentState = BulletState::None;
    // A reused instance starts clean: a weapon's shot must never be computed as a skill's, nor
    // keep a firer, a target or damage sets from its last flight.
    fromSkill = false;
    skillItem.reset();
    RetireBattleData();
    Father = BulletSource{};
    Target = UnitHandle{};
    Attribute.reset();
}

void BulletBase::SetActive(bool on) {
    // Only a real change reaches the view, so repeated calls cost nothing there.
    if (active == on) return;
    active = on;
    if (manager_ != nullptr) manager_->View().SetActive(*this, on);
}

// ---- State hash -------------------------------------------------------------------------

void BulletBase::Hash(StateHasher& h) const {
    // The numbers and flags as one value of their own, mixed as they are in a register: nearly
    // every hashed bullet's change from one frame to the next, so a kept copy of them would be
    // compared and copied for nothing. The texts, sets and the damage request follow.
    if (h.Tapped()) {
        // Both branches hash the same fields and must give the same value, or a tapped run would
        // differ from a plain one. The callback lets the tap walk the fields behind the folded
        // value.
        StateHasher plain;
        HashPlain(plain);
        h.AddFolded(plain.Value(), [this](StateHasher& f) { HashPlain(f); });
    } else {
        StateHasher plain;
        {
            // The inner block ends the Run before plain.Value() is read.
            StateHasher::Run run(plain);
            HashPlainTo(run);
        }
        h.Add(plain.Value());
    }
    h.Label("ModleID");
    h.Add(std::string_view(ModleID));
    h.Label("Father.fireSet");
    // Presence is hashed before the content, so a missing set differs from one that is there.
    h.Add(Father.fireSet.has_value());
    if (Father.fireSet) {
        const StateHasher::Part part(h, "Father.fireSet");
        Father.fireSet->Hash(h);
    }
    h.Label("Attribute");
    h.Add(Attribute.has_value());
    if (Attribute) {
        const StateHasher::Part part(h, "Attribute");
        Attribute->Hash(h);
    }
    h.Label("battleData");
    h.Add(battleData != nullptr);
    if (battleData) {
        const StateHasher::Part part(h, "battleData");
        // The Attacker pointer is left out because an address differs between runs; the firer is
        // already covered by role index and serial.
        const std::pair<const char*, const AttributeInfo*> sets[] = {
            {"AttackerAttrib", battleData->AttackerAttrib}, {"SubAttrib", battleData->SubAttrib}};
        for (const auto& [name, set] : sets) {
            h.Label(name);
            h.Add(set != nullptr);
            if (set == nullptr) continue;
            const StateHasher::Part setPart(h, name);
            set->Hash(h);
        }
        h.Label("Source");
        h.Add(static_cast<int32_t>(battleData->Source));
        h.Label("SkillID");
        h.Add(battleData->SkillID);
        h.Label("Stage");
        h.Add(battleData->Stage);
        h.Label("SkillLevel");
        h.Add(battleData->SkillLevel);
        h.Label("WeaponNum");
        h.Add(battleData->WeaponNum);
    }
    HashKind(h);
}

void BulletBase::HashPlain(StateHasher& h) const {
    HashPlainTo(h);
}

// One field list serves both StateHasher and its Run, which keeps the two branches of Hash in
// agreement. A new plain field that steers the flight belongs here.
template <class Hasher>
void BulletBase::HashPlainTo(Hasher& h) const {
    h.Label("Id");
    h.Add(Id);
    h.Label("CurrentState");
    h.Add(static_cast<int32_t>(CurrentState));
    h.Label("active");
    h.Add(active);
    h.Label("Father");
    h.Add(Father.set);
    h.Label("Father.firer.roleIndex");
    h.Add(Father.firer.roleIndex);
    h.Label("Father.firer.serial");
    h.Add(Father.firer.serial);
    h.Label("Father.ItemID");
    h.Add(Father.ItemID);
    h.Label("Target.roleIndex");
    h.Add(Target.roleIndex);
    h.Label("Target.serial");
    h.Add(Target.serial);
    h.Label("Position");
    h.Add(Bounding.Position);
    h.Label("Velocity");
    h.Add(Bounding.Velocity);
    h.Label("Look");
    h.Add(Bounding.Look);
    h.Label("OffsetY");
    h.Add(OffsetY);
    h.Label("NoteCreatePoint");
    h.Add(NoteCreatePoint);
    h.Label("MoveSpeed");
    h.Add(MoveSpeed);
    h.Label("MoveTargetPosition");
    h.Add(MoveTargetPosition);
    h.Label("ChangeView");
    h.Add(ChangeView);
    h.Label("fromSkill");
    h.Add(fromSkill);
    h.Label("skillItem");
    h.Add(skillItem.has_value());
    if (skillItem) {
        h.Label("skillItem.id");
        h.Add(skillItem->id);
        h.Label("skillItem.stage");
        h.Add(skillItem->stage);
        h.Label("skillItem.level");
        h.Add(skillItem->level);
    }
    h.Label("StopAniTime");
    h.Add(StopAniTime);
    h.Label("StopAniTimeCount");
    h.Add(StopAniTimeCount);
    h.Label("BackPoolTime");
    h.Add(BackPoolTime);
    h.Label("BackPoolTimeCount");
    h.Add(BackPoolTimeCount);
    h.Label("Dir");
    h.Add(Dir);
    h.Label("NoteDir");
    h.Add(NoteDir);
    h.Label("Hits");
    h.Add(Hits);
}

}  // namespace naval
