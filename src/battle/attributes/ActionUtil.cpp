#include "battle/attributes/ActionUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/Global.h"
#include "foundation/tables/SkillRecords.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

bool CampPasses(int32_t mask, UnitCamp unitCamp, UnitCamp searcherCamp) {
    if ((mask & 1) != 0 && unitCamp == searcherCamp) return true;
    if ((mask & 2) != 0 && unitCamp != searcherCamp) return true;
    if ((mask & 4) != 0 && unitCamp == UnitCamp::NeutralTeam) return true;
    return false;
}

bool TypePasses(int32_t mask, UnitMainType type) {
    return (mask & static_cast<int32_t>(type)) != 0;
}

// The centre and size of a unit's body box: the active action's offset turned by the unit's heading.
void BodyBox(const Unit& u, const ActionStatus& status, Vector2d& centre, Vector2d& size) {
    FInt ox = FInt::Zero;
    FInt oz = FInt::Zero;
    if (const TAction::Action* a = status.ActiveAction()) {
        ox = FInt(a->boundingOffsetX) / FInt(100);
        oz = FInt(a->boundingOffsetZ) / FInt(100);
    }
    MathUtility::Rotate2d(ox, oz, u.Heading().ToInt());
    centre = u.Position + Vector2d(ox, oz);
    size = Vector2d(status.Bounding().x, status.Bounding().z);
}

constexpr int64_t kSmall = int64_t{1} << 50;

// |v| < 2^50 raw: sums and doubles of such values cannot wrap.
bool Small(int64_t v) {
    return static_cast<uint64_t>(v) + static_cast<uint64_t>(kSmall) < static_cast<uint64_t>(2 * kSmall);
}

// True when the circle cannot meet the unit's body box, judged without turning anything: the
// turned box lies within (radius + half its larger side) * sqrt 2 of its centre, and the centre
// within the offset's two parts of the unit's position. The bound is doubled, which more than
// covers the sine table's seven decimals, and given slack for the rounding of each product;
// values large enough to wrap are left to the full test.
constexpr int64_t kSlack = int64_t{1} << 22;

// A bound, raw, on each part of the active action's box offset once turned: 2^32 / 100 rounded up
// per hundredth of the table's two parts.
int64_t OffsetBound(const ActionStatus& status) {
    constexpr int64_t kHundredth = 42949673;
    const TAction::Action* a = status.ActiveAction();
    if (a == nullptr) return 0;
    return (std::abs(int64_t{a->boundingOffsetX}) + std::abs(int64_t{a->boundingOffsetZ})) * kHundredth;
}

bool CircleSurelyMisses(const TransformData& circle, const Unit& u, const ActionStatus& status) {
    const int64_t px = circle.Pos.x.RawValue(), py = circle.Pos.y.RawValue();
    const int64_t ux = u.Position.x.RawValue(), uy = u.Position.y.RawValue();
    const int64_t w = status.Bounding().x.RawValue(), l = status.Bounding().z.RawValue();
    const int64_t r = circle.Radiu.RawValue();
    if (!(Small(px) && Small(py) && Small(ux) && Small(uy) && Small(w) && Small(l) && Small(r))) return false;
    const int64_t reach = r + (w > l ? w : l) / 2;
    if (reach < 0) return false;
    const int64_t offset = OffsetBound(status);
    const int64_t far = 2 * reach + offset + kSlack;
    const int64_t dx = px - ux, dy = py - uy;
    return dx > far || -dx > far || dy > far || -dy > far;
}

// The living, visible unit of the role at `index` when a type search takes it (self, camp and
// kind rules), else null.
Unit* SearchCandidate(const UnitServices& services, int32_t index, const SelfInfo& selfInfo,
                      const TargetInfo& data) {
    IUnitRole* role = services.GetWarRole(index);
    Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    if (unit == nullptr || unit->Dead()) return nullptr;
    if (unit->Invisible && unit->Invisible->Invisible()) return nullptr;
    if (index == selfInfo.RoleIndex && data.IncludeSelf == 0) return nullptr;
    if (!CampPasses(data.Camp, unit->Camp(), selfInfo.Camp)) return nullptr;
    if (!TypePasses(data.Type, unit->MainType())) return nullptr;
    return unit;
}

}  // namespace

void ActionUtil::SearchTypeTarget(const SelfInfo& selfInfo, const TargetInfo& data,
                                  std::vector<Unit*>& targets, std::string_view logLabel) {
    const UnitServices& services = UnitServices::Current();
    const std::vector<int32_t>& candidates =
        data.IsUnit != 0 ? services.GetNoSelfTeamList(selfInfo.Own) : services.GetRoleList();
    if (candidates.empty()) return;
    for (const int32_t index : candidates) {
        Unit* unit = SearchCandidate(services, index, selfInfo, data);
        if (unit == nullptr) continue;
        if (data.Max < 0 || targets.size() < static_cast<size_t>(data.Max)) targets.push_back(unit);
    }
    if (!data.Order.empty()) {
        // Regrouped in place of the list: each kind of the order, in collection order; the rest dropped.
        const size_t collected = targets.size();
        for (const int kind : data.Order)
            for (size_t i = 0; i < collected; ++i)
                if (static_cast<int32_t>(targets[i]->MainType()) == kind) targets.push_back(targets[i]);
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(collected));
    }
    if (!logLabel.empty())
        Debug::Log(std::string(logLabel) + ": " + std::to_string(targets.size()) + " targets by type");
}

void ActionUtil::SearchRangeTarget(const SelfInfo& selfInfo, const RangeModeInfo& data,
                                   std::vector<Unit*>& targets, std::string_view logLabel) {
    if (data.RangeMode != 0 && data.RangeMode != 1) return;
    const bool circle = data.RangeMode == 1;
    // The tests read nothing they change, so the kept units are compacted in one forward pass.
    const auto kept = std::remove_if(targets.begin(), targets.end(), [&](const Unit* u) {
        return u == nullptr ||
               !(circle ? CheckCircle(selfInfo.TransData, *u) : CheckCuboid(selfInfo.TransData, *u));
    });
    targets.erase(kept, targets.end());
    if (!logLabel.empty())
        Debug::Log(std::string(logLabel) + ": " + std::to_string(targets.size()) + " targets in range");
}

bool ActionUtil::AnyTargetInRange(const SelfInfo& selfInfo, const TargetInfo& data,
                                  const RangeModeInfo& range) {
    const UnitServices& services = UnitServices::Current();
    const std::vector<int32_t>& candidates =
        data.IsUnit != 0 ? services.GetNoSelfTeamList(selfInfo.Own) : services.GetRoleList();
    const bool anyRange = range.RangeMode != 0 && range.RangeMode != 1;
    size_t collected = 0;
    for (const int32_t index : candidates) {
        Unit* unit = SearchCandidate(services, index, selfInfo, data);
        if (unit == nullptr) continue;
        // The limit takes the first matches, before the order drops kinds.
        if (data.Max >= 0 && collected >= static_cast<size_t>(data.Max)) break;
        ++collected;
        if (!data.Order.empty() && std::find(data.Order.begin(), data.Order.end(),
                                             static_cast<int>(unit->MainType())) == data.Order.end())
            continue;
        if (anyRange) return true;
        if (range.RangeMode == 1 ? CheckCircle(selfInfo.TransData, *unit)
                                 : CheckCuboid(selfInfo.TransData, *unit))
            return true;
    }
    return false;
}

void TargetSnapshot::Collect(int32_t typeMask) {
    entries_.clear();
    typeMask_ = typeMask;
    maxHalf_ = 0;
    maxOffset_ = 0;
    bounded_ = true;
    const UnitServices& services = UnitServices::Current();
    for (const int32_t index : services.GetRoleList()) {
        IUnitRole* role = services.GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr || unit->Dead()) continue;
        if (unit->Invisible && unit->Invisible->Invisible()) continue;
        if (!TypePasses(typeMask, unit->MainType())) continue;
        // Without an action status nothing meets a unit.
        const ActionStatus* status = unit->GetActionStatus();
        if (status == nullptr) continue;
        const int64_t w = status->Bounding().x.RawValue(), l = status->Bounding().z.RawValue();
        const int64_t offset = OffsetBound(*status);
        if (!Small(w) || !Small(l) || w < 0 || l < 0 || !Small(offset) || !Small(unit->Position.x.RawValue()) ||
            !Small(unit->Position.y.RawValue()))
            bounded_ = false;
        maxHalf_ = std::max(maxHalf_, std::max(w, l) / 2);
        maxOffset_ = std::max(maxOffset_, offset);
        entries_.push_back({unit->Position.x.RawValue(), index, unit});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
    valid_ = true;
}

bool TargetSnapshot::AnyInRange(const SelfInfo& selfInfo, const TargetInfo& data, const RangeModeInfo& range) {
    // Only a plain circle search over the role list is answered whatever the candidate order.
    if (data.IsUnit != 0 || data.Max >= 0 || !data.Order.empty() || range.RangeMode != 1)
        return ActionUtil::AnyTargetInRange(selfInfo, data, range);
    if (!valid_ || typeMask_ != data.Type) Collect(data.Type);
    const TransformData& circle = selfInfo.TransData;
    const auto matches = [&](const Entry& e) {
        if (e.index == selfInfo.RoleIndex && data.IncludeSelf == 0) return false;
        if (!CampPasses(data.Camp, e.unit->Camp(), selfInfo.Camp)) return false;
        return ActionUtil::CheckCircle(circle, *e.unit);
    };
    const int64_t r = circle.Radiu.RawValue(), px = circle.Pos.x.RawValue();
    auto from = entries_.begin(), to = entries_.end();
    if (bounded_ && Small(r) && r >= 0 && Small(px) && Small(circle.Pos.y.RawValue())) {
        // Outside this window every unit is one the circle surely misses (see CircleSurelyMisses).
        const int64_t window = 2 * (r + maxHalf_) + maxOffset_ + kSlack;
        from = std::lower_bound(entries_.begin(), entries_.end(), px - window,
                                [](const Entry& e, int64_t x) { return e.x < x; });
        to = std::upper_bound(from, entries_.end(), px + window,
                              [](int64_t x, const Entry& e) { return x < e.x; });
    }
    return std::any_of(from, to, matches);
}

TransformData ActionUtil::GetTransfromData(const RangeModeInfo& data, const Unit& owner, int32_t skillPos) {
    FInt x = Global::RangeConversion(FInt(data.OffsetPosX));
    FInt y = Global::RangeConversion(FInt(data.OffsetPosZ) + FInt(data.Length / 2));
    const FInt orientation = skillPos == 1 ? owner.SkillOrientation.get() : owner.Heading();
    MathUtility::Rotate2d(x, y, orientation.ToInt());
    TransformData t;
    t.Pos = (skillPos == 1 ? owner.SkillPos.get() : owner.Position) + Vector2d(x, y);
    t.Orientation = orientation;
    t.DefSize =
        Vector2d(Global::RangeConversion(FInt(data.Width)), Global::RangeConversion(FInt(data.Length)));
    t.Radiu = Global::RangeConversion(FInt(data.Radiu));
    t.Euler[0] = 0.0f;
    t.Euler[1] = orientation.ToFloat();
    t.Euler[2] = 0.0f;
    return t;
}

bool ActionUtil::CheckCuboid(const TransformData& attackerData, const Unit& target) {
    const ActionStatus* status = target.GetActionStatus();
    if (status == nullptr) return false;
    Vector2d centre, size;
    BodyBox(target, *status, centre, size);
    return MathUtility::RectangleHitDefineCollision2d(attackerData.Pos, attackerData.Orientation,
                                                      attackerData.DefSize, centre, target.Heading(), size);
}

bool ActionUtil::CheckCircle(const TransformData& attackerData, const Unit& target) {
    const ActionStatus* status = target.GetActionStatus();
    if (status == nullptr || CircleSurelyMisses(attackerData, target, *status)) return false;
    Vector2d centre, size;
    BodyBox(target, *status, centre, size);
    return MathUtility::CylinderHitDefineCollision2d(attackerData.Pos, attackerData.Orientation,
                                                     attackerData.Radiu, centre, target.Heading(), size);
}

}  // namespace naval
