/*
 * Steps one weapon: FixedUpdateFunction checks CanFire, then the owner's main type decides which
 * aiming routine runs. Aiming sets FireTarget and NextFiredTime, and a shot then goes through Fire
 * to CreateBullet, which hands it to the installed launcher. Heroes aim at the result of Targets,
 * while towers and other units work from the unit's fire list. Random draws come from
 * LockStepTools and feed simulated state, so their number and order matter as much as their
 * values. Looks and sounds leave through IWeaponView, and StateMark gathers the values that are
 * hashed.
 */
#include "battle/economy/WeaponItem.h"

#include <algorithm>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/IBulletLauncher.h"
#include "battle/roles/WarRole.h"
#include "foundation/CommonFunc.h"
#include "foundation/DataUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

IWeaponView g_silentBeam;
// Not null at any time, since Install swaps null for the silent view; Current can dereference it
// unchecked.
IWeaponView* g_beam = &g_silentBeam;

bool Contains(const std::vector<Unit*>& list, const Unit* u) {
    return u != nullptr && std::find(list.begin(), list.end(), u) != list.end();
}

// Gives 0 for no unit and also for a unit without a role.
int32_t RoleIndexOf(const Unit* u) {
    return u != nullptr && u->WarRole() != nullptr ? u->WarRole()->GetRoleIndex() : 0;
}

// Good for ordering by nearness, not as a real distance: offsets of 3 and 4 give 7, where the
// straight line is 5.
FInt Manhattan(const Vector2d& a, const Vector2d& b) {
    return FInt::Abs(a.x - b.x) + FInt::Abs(a.y - b.y);
}

}  // namespace

IWeaponView& IWeaponView::Current() {
    return *g_beam;
}

void IWeaponView::Install(IWeaponView* view) {
    g_beam = view != nullptr ? view : &g_silentBeam;
}

void WeaponItem::Init(WarRole* self, const ItemBaseConfig& config) {
    ItemBase::Init(self, config);
    if (self == nullptr) return;
    const AttributeInfo* fire = MyAttributeForFire();
    if (fire != nullptr) {
        AttackRange = Global::RangeConversion(fire->GetFinalValue(AttributeTarget::ViewRadius));
        firingSpeed = fire->GetFinalValue(AttributeTarget::AttackSpeed).ToInt();
        firingSpeed2 = fire->GetFinalValue(AttributeTarget::AttackSpeed2).ToInt();
    }
    // A positive second interval is what turns bursts on. Without fire attributes the speeds keep
    // the values they had before.
    Fired2Start = firingSpeed2 > 0;
    if (IsBeam()) IWeaponView::Current().Create(*this);
}

// Clearing Self makes a second call harmless to the view: Release comes here too, and Destroy is
// then not sent twice. It also makes OwnUnit null, which stops later steps.
void WeaponItem::OnRemove() {
    if (IsBeam() && Self != nullptr) IWeaponView::Current().Destroy(*this);
    Self = nullptr;
}

// NextFiredTime is left alone, so a wait already set still holds. Heroes read their interval from
// the attributes and do not depend on the firingSpeed zeroed here.
void WeaponItem::Reset() {
    firingSpeed = 0;
    FireTarget = nullptr;
    if (IsBeam()) {
        BulletIndex = 0;
        JiGuangShow = false;
        IWeaponView::Current().Hide(*this);
    }
}

Unit* WeaponItem::OwnUnit() const {
    return Self != nullptr ? Self->GetUnit() : nullptr;
}

// Both gates must be open. LastFiredTime belongs to the unit, so a shot from another of its
// weapons delays this one too. With LastFiredTime 5000, FiringInterval 200 and NextFiredTime 5100,
// the first moment allowed is 5200.
bool WeaponItem::CanFire() const {
    const Unit* own = OwnUnit();
    if (own == nullptr) return false;
    const int now = CommonFunc::GetNowTime();
    return now >= own->LastFiredTime + FiringInterval && now >= NextFiredTime;
}

bool WeaponItem::IsTargetInAttackRange(const Unit& own, const Unit& target) const {
    return Vector2d::Distance(own.Position, target.Position) - target.HitRange < AttackRange;
}

std::vector<Unit*> WeaponItem::GetTargetList() const {
    return Targets();
}

// A forced unit counts only if it is also in the fire list and in range. Both buffers are refilled
// on each call, so a reference from an earlier call changes its contents; GetTargetList hands out
// a copy instead.
const std::vector<Unit*>& WeaponItem::Targets() const {
    inRange_.clear();
    forced_.clear();
    const Unit* own = OwnUnit();
    if (own == nullptr) return inRange_;
    for (Unit* u : own->FireTargetList) {
        if (u == nullptr || !IsTargetInAttackRange(*own, *u)) continue;
        inRange_.push_back(u);
        if (Contains(own->ForceTargetList, u)) forced_.push_back(u);
    }
    if (forced_.empty()) return inRange_;
    return forced_;
}

// Worked out anew for each shot, so a changed bonus counts from the next one. The result is
// negative when the flat bonus exceeds the speed, which is why callers clamp it before drawing a
// random wait.
int32_t WeaponItem::HeroFireInterval() const {
    const Unit* own = OwnUnit();
    const AttributeInfo* fire = MyAttributeForFire();
    if (own == nullptr || fire == nullptr) return 0;
    const FInt speed = fire->GetFinalValue(AttributeTarget::AttackSpeed);
    const FInt flat = own->GetAttribValue(AttribType::Max, AttributeTarget::AllAttackSpeed, ValueType::Value);
    const FInt pct =
        own->GetAttribValue(AttribType::Max, AttributeTarget::AllAttackSpeed, ValueType::Percent);
    const FInt divisor = FInt::One + pct / FInt(100);
    // A bonus of -100 % or worse would divide by nothing: the shot waits its plain interval.
    if (divisor <= FInt::Zero) return (speed - flat).ToInt();
    // Speed 1000, flat bonus 100 and percent bonus 50 give 900 / 1.5 = 600 ms.
    return ((speed - flat) / divisor).ToInt();
}

// A FireTarget left from the previous call only shows that the first wait has been served. The
// shot goes to the target drawn at the end of this call, so even the shots of one burst may hit
// different units.
bool WeaponItem::PrepareTarget() {
    const std::vector<Unit*>& targets = Targets();
    if (targets.empty()) {
        // Forgetting the target sends the weapon back to acquisition: the next target seen costs a
        // new random wait, and a broken burst starts over.
        FireTarget = nullptr;
        BulletIndex = 0;
        return false;
    }
    const int32_t a = HeroFireInterval();
    const int now = CommonFunc::GetNowTime();
    bool shoot = false;
    if (FireTarget != nullptr) {
        if (Fired2Start) {
            // With an interval of 1000, BulletCount 3 and firingSpeed2 100, shots fall at t, t+100
            // and t+200. The third then waits 1000 - 300 = 700, so the next burst starts at t+900.
            ++BulletIndex;
            if (BulletIndex < BulletCount) {
                NextFiredTime = now + firingSpeed2;
            } else {
                NextFiredTime = now + a - BulletCount * firingSpeed2;
                BulletIndex = 0;
            }
        } else {
            NextFiredTime = now + a;
        }
        shoot = true;
    } else {
        // The first shot waits a random part of one interval; an interval below zero has none.
        NextFiredTime = std::max(NextFiredTime, now + LockStepTools::RandomNum_Int(0, std::max(a, 0)));
    }
    // The draw must leave out its upper bound, or the index could equal the size. On acquisition
    // it comes after the draw for the wait, and that order has to stay.
    FireTarget =
        targets[static_cast<size_t>(LockStepTools::RandomNum_Int(0, static_cast<int32_t>(targets.size())))];
    return shoot;
}

// Unlike PrepareTarget, the beam holds one target until it dies or leaves the list. A dead one is
// replaced in the same call, while one out of reach is dropped here and replaced on a later call.
void WeaponItem::JiGuangFire() {
    const int now = CommonFunc::GetNowTime();
    if (FireTarget != nullptr && !FireTarget->Dead()) {
        const std::vector<Unit*>& targets = Targets();
        if (!Contains(targets, FireTarget)) {
            FireTarget = nullptr;
            return;
        }
        const int32_t a = HeroFireInterval();
        if (Fired2Start) {
            ++BulletIndex;
            if (BulletIndex < BulletCount) {
                // The beam shows between the shots of a burst and goes dark with the last: for
                // BulletCount 3 it is on after shots one and two, off after three.
                JiGuangShow = true;
                NextFiredTime = now + firingSpeed2;
            } else {
                NextFiredTime = now + a - BulletCount * firingSpeed2;
                BulletIndex = 0;
                JiGuangShow = false;
            }
        } else {
            NextFiredTime = now + a;
        }
        Fire();
        return;
    }
    const std::vector<Unit*>& targets = Targets();
    if (targets.empty()) return;
    const int32_t a = HeroFireInterval();
    // The later time wins, so losing and regaining a target cannot shorten a wait. If
    // NextFiredTime is 5800, now is 5200 and the draw is 300, it stays 5800.
    NextFiredTime = std::max(NextFiredTime, now + LockStepTools::RandomNum_Int(0, std::max(a, 0)));
    FireTarget =
        targets[static_cast<size_t>(LockStepTools::RandomNum_Int(0, static_cast<int32_t>(targets.size())))];
    BulletIndex = 0;
    JiGuangShow = false;
}

void WeaponItem::TowerFire() {
    Unit* own = OwnUnit();
    if (own == nullptr) return;
    std::vector<Unit*>& targets = towerTargets_;
    own->GetFireTargetList(targets);
    // Copied before the sort below, so the unit's own list keeps its original order.
    own->FireTargetList.assign(targets.begin(), targets.end());
    if (targets.empty()) {
        FireTarget = nullptr;
        own->LastFireTarget = nullptr;
        own->TowerTargetSet.clear();
        return;
    }
    const bool keeps = Contains(targets, FireTarget);
    // A capture point's battery opens fire only once it is in battle and its peace is over.
    if (Self != nullptr && Self->OtherType() != WarRoleOtherType::OtherType_Ordinary && !keeps) {
        // Returns without touching NextFiredTime or TowerTargetSet, so the check repeats next step
        // and the units noted there still count when fire opens.
        if (own->State() == UnitState::Normal || own->PeaceTime().ToInt() > firingSpeed) return;
    }
    // A hero already under fire is kept while listed. Any other kept target gives way to a living,
    // listed unit from TowerTargetSet, and the set is emptied either way.
    if (keeps && FireTarget->MainType() == UnitMainType::Hero) {
        own->TowerTargetSet.clear();
    } else {
        Unit* chosen = nullptr;
        for (Unit* u : own->TowerTargetSet) {
            if (u != nullptr && u->WarRole() != nullptr && !u->Dead() && Contains(targets, u)) {
                chosen = u;
                break;
            }
        }
        own->TowerTargetSet.clear();
        if (chosen != nullptr) {
            FireTarget = chosen;
        } else if (!keeps) {
            if (targets.size() >= 2) {
                const Vector2d at = own->Position;
                // Soldiers come first whatever their distance: a soldier at 8 beats a hero at 2.
                // The stable sort leaves ties in list order, so equal distances do not make the
                // choice depend on the sort's inner workings.
                std::stable_sort(targets.begin(), targets.end(), [&](const Unit* l, const Unit* r) {
                    const bool ls = l->MainType() == UnitMainType::Soldier;
                    const bool rs = r->MainType() == UnitMainType::Soldier;
                    if (ls != rs) return ls;
                    return Manhattan(l->Position, at) < Manhattan(r->Position, at);
                });
            }
            FireTarget = targets.front();
        }
    }
    NextFiredTime = CommonFunc::GetNowTime() + firingSpeed;
    Fire();
}

void WeaponItem::Fire() {
    CreateBullet();
    // The owner is looked up after the shot because the launcher may change the bag, and a weapon
    // taken out by OnRemove has no Self left.
    if (Unit* own = OwnUnit()) own->LastFiredTime = CommonFunc::GetNowTime();
}

void WeaponItem::CreateBullet() {
    if (FireTarget == nullptr) return;
    Unit* own = OwnUnit();
    if (own == nullptr) return;
    // Set before the launcher runs, so code called from there already sees the new target.
    own->LastFireTarget = FireTarget;
    if (IBulletLauncher* launcher = IBulletLauncher::Current())
        launcher->CreateBullet(*this, FireTarget, MyAttributeForFire(), nullptr, false);
    if (Music_Effect_FS_Id >= 1 && Self != nullptr) {
        const Vector3 at = Self->transform()->position();
        IWeaponView::Current().FireSound(*this, Music_Effect_FS_Id, at, Self->GetRoleId());
    }
}

// Units without a role are skipped; names a and b give "a,b", and an empty list gives an empty
// string.
std::string WeaponItem::UnitList2String(const std::vector<Unit*>& list) {
    std::string out;
    for (const Unit* u : list) {
        if (u == nullptr || u->WarRole() == nullptr) continue;
        out += u->WarRole()->Name();
        out += ',';
    }
    while (!out.empty() && out.back() == ',') out.pop_back();
    return out;
}

void WeaponItem::FixedUpdateFunction() {
    Unit* own = OwnUnit();
    if (own == nullptr || own->Dead()) return;
    if (own->WeaponAtk() && CanFire()) {
        switch (own->MainType()) {
            case UnitMainType::Hero:
                // A beam weapon with a NoteModleID aims and fires like an ordinary hero gun, and
                // BeamView keeps its beam hidden.
                if (IsBeam() && NoteModleID.empty()) {
                    JiGuangFire();
                } else if (PrepareTarget()) {
                    Fire();
                }
                break;
            case UnitMainType::Architecture:
                TowerFire();
                break;
            default:
                if (!own->FireTargetList.empty()) {
                    FireTarget = own->FireTargetList.front();
                    NextFiredTime = CommonFunc::GetNowTime() + firingSpeed;
                    Fire();
                }
                break;
        }
    }
    // Runs on steps without a shot too, so the beam follows moving units between shots.
    if (IsBeam()) BeamView();
}

void WeaponItem::BeamView() {
    IWeaponView& view = IWeaponView::Current();
    const Unit* own = OwnUnit();
    bool show = FireTarget != nullptr && own != nullptr && own->WeaponAtk() && JiGuangShow &&
                NoteModleID.empty() && !FireTarget->Dead();
    // Tested last because it walks the whole fire list. As Targets gives only forced units when
    // one is in range, the beam also hides if its target is not among them.
    if (show) show = Contains(Targets(), FireTarget);
    if (!show) {
        view.Hide(*this);
        return;
    }
    const float ox = own->Position.x.ToFloat();
    const float oy = own->Position.y.ToFloat();
    // The simulation's y is the view's z. The angle follows the target's role object where there
    // is one, while length and hit point use the simulated position.
    Vector3 seen(FireTarget->Position.x.ToFloat(), 0.0f, FireTarget->Position.y.ToFloat());
    if (FireTarget->WarRole() != nullptr && FireTarget->WarRole()->RoleObject() != nullptr)
        seen = FireTarget->WarRole()->RoleObject()->transform()->position();
    currentAngle = static_cast<float>(DataUtil::GetAngle(ox, oy, seen.x, seen.z));
    Distance = Vector2d::Distance(own->Position, FireTarget->Position);
    view.Show(*this, Vector3(ox, 1.0f, oy), 90.0f - currentAngle, Distance.ToFloat(),
              Vector3(FireTarget->Position.x.ToFloat(), 1.0f, FireTarget->Position.y.ToFloat()));
}

// The target goes in as its role's index, since a pointer would differ between runs. The order
// must match the labels in HashState, and a value added here also needs a place in Seen and
// SeenMoved, or its changes go unnoticed.
void WeaponItem::StateMark(StateValues& values) const {
    values = {StateHasher::Bits(AttackRange),   StateHasher::Bits(RoleIndexOf(FireTarget)),
              StateHasher::Bits(NextFiredTime), StateHasher::Bits(firingSpeed),
              StateHasher::Bits(Fired2Start),   StateHasher::Bits(firingSpeed2),
              StateHasher::Bits(BulletIndex),   StateHasher::Bits(JiGuangShow)};
}

int32_t WeaponItem::TargetIndex() const {
    return RoleIndexOf(FireTarget);
}

void WeaponItem::HashState(StateHasher& h) const {
    static constexpr const char* labels[kStateValues] = {"AttackRange", "FireTarget",  "NextFiredTime",
                                                         "firingSpeed", "Fired2Start", "firingSpeed2",
                                                         "BulletIndex", "JiGuangShow"};
    StateValues values;
    StateMark(values);
    for (size_t i = 0; i < kStateValues; ++i) {
        h.Label(labels[i]);
        h.Add(values[i]);
    }
}

}  // namespace naval
