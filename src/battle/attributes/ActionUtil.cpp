#include "battle/attributes/ActionUtil.h"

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
bool BodyBox(const Unit& u, Vector2d& centre, Vector2d& size) {
    const ActionStatus* status = u.GetActionStatus();
    if (status == nullptr) return false;
    FInt ox = FInt::Zero;
    FInt oz = FInt::Zero;
    if (const TAction::Action* a = status->ActiveAction()) {
        ox = FInt(a->boundingOffsetX) / FInt(100);
        oz = FInt(a->boundingOffsetZ) / FInt(100);
    }
    MathUtility::Rotate2d(ox, oz, u.Heading().ToInt());
    centre = u.Position + Vector2d(ox, oz);
    size = Vector2d(status->Bounding().x, status->Bounding().z);
    return true;
}

}  // namespace

void ActionUtil::SearchTypeTarget(const SelfInfo& selfInfo, const TargetInfo& data,
                                  std::vector<Unit*>& targets, std::string_view logLabel) {
    const UnitServices& services = UnitServices::Current();
    const std::vector<int32_t>& candidates =
        data.IsUnit != 0 ? services.GetNoSelfTeamList(selfInfo.Own) : services.GetRoleList();
    if (candidates.empty()) return;
    for (const int32_t index : candidates) {
        IUnitRole* role = services.GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr || unit->Dead()) continue;
        if (unit->Invisible && unit->Invisible->Invisible()) continue;
        if (index == selfInfo.RoleIndex && data.IncludeSelf == 0) continue;
        if (!CampPasses(data.Camp, unit->Camp(), selfInfo.Camp)) continue;
        if (!TypePasses(data.Type, unit->MainType())) continue;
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
    for (size_t i = targets.size(); i-- > 0;) {
        const Unit* u = targets[i];
        const bool inside = u != nullptr && (circle ? CheckCircle(selfInfo.TransData, *u)
                                                    : CheckCuboid(selfInfo.TransData, *u));
        if (!inside) targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!logLabel.empty())
        Debug::Log(std::string(logLabel) + ": " + std::to_string(targets.size()) + " targets in range");
}

TransformData ActionUtil::GetTransfromData(const RangeModeInfo& data, const Unit& owner, int32_t skillPos) {
    FInt x = Global::RangeConversion(FInt(data.OffsetPosX));
    FInt y = Global::RangeConversion(FInt(data.OffsetPosZ) + FInt(data.Length / 2));
    const FInt orientation = skillPos == 1 ? owner.SkillOrientation : owner.Heading();
    MathUtility::Rotate2d(x, y, orientation.ToInt());
    TransformData t;
    t.Pos = (skillPos == 1 ? owner.SkillPos : owner.Position) + Vector2d(x, y);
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
    Vector2d centre, size;
    if (!BodyBox(target, centre, size)) return false;
    return MathUtility::RectangleHitDefineCollision2d(attackerData.Pos, attackerData.Orientation,
                                                      attackerData.DefSize, centre, target.Heading(), size);
}

bool ActionUtil::CheckCircle(const TransformData& attackerData, const Unit& target) {
    Vector2d centre, size;
    if (!BodyBox(target, centre, size)) return false;
    return MathUtility::CylinderHitDefineCollision2d(attackerData.Pos, attackerData.Orientation,
                                                     attackerData.Radiu, centre, target.Heading(), size);
}

}  // namespace naval
