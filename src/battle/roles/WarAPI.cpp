/*
 * Static entry points through which the rest of the game acts on a battle: making, killing and
 * reviving roles, pressing and releasing skills, restoring attributes, and asking about roles and
 * regions. Most check their role and hand the work to the registry, the role's modules or the
 * current view. A dead hero is set aside in the registry by OneRoleDie and brought back by
 * ReviveRole, while other roles leave the registry at once. The spawn points and the game-over
 * callback are statics shared by the whole process; Clear resets the points but leaves the
 * callback.
 */
#include "battle/roles/WarAPI.h"

#include <algorithm>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/IBattleSounds.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeManager.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/RoleCreation.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapWalls.h"
#include "battle/space/RoleMarch.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "foundation/Constant.h"
#include "foundation/tables/SkillStage.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {
// The game-music rows of a hero's revival and of its sinking, both played where they happen.
constexpr int32_t kReviveSound = 11;
constexpr int32_t kHeroDieSound = 12;

std::function<void()>& GameOverHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// Returned by mutable reference: whoever fills the points and whoever reads them, such as
// OneRoleDie, share this one object.
RoomPoints& WarAPI::Points() {
    static RoomPoints points;
    return points;
}

void WarAPI::Clear() {
    Protagonist = nullptr;
    Points() = RoomPoints{};
    // The installed services may be of another class, which has no list of sea men to empty; hence
    // the cast.
    if (auto* services = dynamic_cast<RoleUnitServices*>(&UnitServices::Current())) services->ClearSeaMen();
}

// ---- Role life -------------------------------------------------------------------------

int32_t WarAPI::CreatRole(WarRoleOwn Own, WarRoleType type, int32_t RoleId, int32_t, const Vector3d& pos,
                          const Vector3d& rotation, const std::string& nickName, int32_t PlayId,
                          bool bProtagonist, WarRoleOtherType otherType) {
    RoleCreation c;
    c.own = Own;
    c.type = type;
    c.roleId = RoleId;
    // The scene's x and z become the battle plane and y the height: (3, 1, 8) gives position (3,
    // 8) and height 1. Of the rotation only y, the facing, is used.
    c.position = Vector2d(pos.x, pos.z);
    c.height = pos.y;
    c.orientation = rotation.y;
    c.nickName = nickName;
    c.playerId = PlayId;
    c.protagonist = bProtagonist;
    c.otherType = otherType;
    return RoleFactory::CreatRole(c);
}

// Works only for a hero that OneRoleDie has set aside. The entry is removed before the role is
// used, so a second call for the same player returns -1. On success the result is the player id,
// not the registry index that CreatRole returns.
int32_t WarAPI::ReviveRole(int32_t PlayId, Vector2d pos, float rotation) {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    if (!registry.BHaveNoDelRole(PlayId)) return -1;
    WarRole* role = registry.GetNoDelRole(PlayId);
    registry.DeleNoDelRole(PlayId);
    if (role == nullptr) return -1;
    IBattleSounds::Current().EffectAt(kReviveSound, pos, role->GetRoleIndex());
    role->SetPoint2d(pos);
    role->Revive();
    if (Unit* unit = role->GetUnit()) unit->SetOrientation(FInt(rotation));
    // Done after the role has been placed and revived, so the revealer is set up for a living ship
    // at its new point.
    IRoleView::Current().InitFOWRevealer(*role);
    BattleCensus::Note(CensusCount::HeroRevivals);
    return role->PlayerID();
}

// The two kinds of death part here: a role that is not a hero is deleted from the registry, while
// a hero is kept and queued for revival with its point and facing.
void WarAPI::OneRoleDie(WarRole* pRole) {
    if (pRole == nullptr) return;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    if (pRole->m_type != WarRoleType::Hero) {
        // A port's fall is reported to the march first, because its position has to be read while
        // the role is still registered.
        if (const Unit* unit = pRole->GetUnit(); unit != nullptr && unit->SubType() == UnitSubType::Port)
            RoleMarch::GetInstance().SpecialTrigger(pRole->GetPoint2d(), true);
        // The role may not outlive this call, so nothing on this path touches it afterwards.
        registry.DelWarRole(pRole);
        return;
    }
    BattleCensus::Note(CensusCount::HeroDeaths);
    if (PlayerControl* control = pRole->GetPlayerControlObj()) control->SetStopMove();
    pRole->SetMarthNowID("");
    const RoomPoints& points = Points();
    const bool red = pRole->m_Own == WarRoleOwn::RedTeam;
    // Red uses the first point of each pair and other camps the second. While the novice guide
    // runs, heroes return at the spring points, otherwise at the protagonist points.
    const Vector3d at = red ? (Constant::bNoviceGuideIng ? points.SpringPos : points.ProtagonistPos)
                            : (Constant::bNoviceGuideIng ? points.SpringPos2 : points.ProtagonistPos2);
    const float facing = red ? 90.0f : -90.0f;
    // ReviveRole finds a hero only through this entry, so without it the hero could not be brought
    // back.
    registry.AddNoDelRole(pRole);
    HeroReviveMgr::GetInstance().AddDieRole(pRole, Vector2d(at.x, at.z), facing);
    IBattleSounds::Current().EffectAt(kHeroDieSound, *pRole);
}

// Tells the living sea men near a death about it. The dying role needs a unit with a body, since
// the distance is measured between bodies; otherwise nobody is told.
void WarAPI::RoleOnDead(WarRole* role) {
    const Unit* dying = role != nullptr ? role->GetUnit() : nullptr;
    const auto* services = dynamic_cast<const RoleUnitServices*>(&UnitServices::Current());
    if (dying == nullptr || services == nullptr || dying->Bounding == nullptr) return;
    // A copy: a sea man's reaction may change the list.
    const std::vector<IUnitRole*> seaMen = services->SeaMen();
    for (IUnitRole* member : seaMen) {
        // A dying sea man does not react to its own death.
        if (member == role || member == nullptr) continue;
        Unit* unit = member->GetUnit();
        if (unit == nullptr || unit->State() == UnitState::Dead || unit->Bounding == nullptr) continue;
        const FInt distance = Vector2d::Distance(dying->Bounding->Position(), unit->Bounding->Position());
        // The range is converted before the comparison, and a sea man exactly at the limit still
        // reacts.
        if (distance > Global::RangeConversion(unit->SeaManSkillRange)) continue;
        BuffCheckInfo info;
        // The record holds a non-const pointer, while this function itself only reads the dying
        // unit.
        info.Target = const_cast<Unit*>(dying);
        info.TargetIndex = role->GetRoleIndex();
        info.TargetCamp = static_cast<int32_t>(dying->Camp());
        info.TargetMainType = static_cast<int32_t>(dying->MainType());
        unit->OnOtherDead(info);
    }
}

void WarAPI::SetGameOver(std::function<void()> gameOver) {
    GameOverHook() = std::move(gameOver);
}

void WarAPI::GameOver() {
    if (GameOverHook()) GameOverHook()();
}

// DefeatOwn names the losing camp, and Neutral means that none has lost yet. For a red player, a
// defeated red gives Lose and a defeated blue gives Win.
BattleResult WarAPI::GetResult() {
    if (Global::DefeatOwn == WarRoleOwn::Neutral) return BattleResult::None;
    return BSameWithPlaye(Global::DefeatOwn) ? BattleResult::Lose : BattleResult::Win;
}

// ---- Skills -------------------------------------------------------------------------------

void WarAPI::PressSkill(WarRole* role, int32_t id, SkillSource source, const InputData&) {
    // Pressing only shows the aim; the skill is not started until ReleaseSkill. The source picks
    // the table in which the id is looked up, and an unknown id shows nothing.
    if (role == nullptr || role->Skill() == nullptr) return;
    const Unit* unit = role->GetUnit();
    if (unit == nullptr || !unit->Control()) return;
    const SkillTable* table = role->Skill()->SkillData(source);
    SkillItem* skill = table != nullptr ? table->Find(id) : nullptr;
    if (skill != nullptr && skill->Process() != nullptr) IRoleView::Current().ShowSkillTip(*role, AimOf(*skill));
}

namespace {

// Whether a buff acts over the skill's view radius: moves its ship by it, or looks for its
// targets within it (the skill's target search takes the larger of its range and view radius).
bool ActsOverViewRadius(int32_t buffId) {
    // A buff without a record counts as not using the radius. Otherwise one matching entry is
    // enough, and null entries are passed over.
    const TAction::Buff* record = BuffManager::Instance().GetBuffInfo(buffId);
    if (record == nullptr) return false;
    using BT = TAction::BuffType;
    return std::any_of(record->data.begin(), record->data.end(), [](const auto& entry) {
        if (entry == nullptr) return false;
        switch (entry->type) {
            case BT::FlashMove:
            case BT::Jostle:
            case BT::Missile:
            case BT::RangeAttack:
            case BT::Taunt:
            case BT::ShipBoard:
                return true;
            default:
                return false;
        }
    });
}

}  // namespace

// Works out what the aiming tip shows. With a stage range of 5 and a view radius of 8, the tip
// gets 8 if one of the skill's events acts over the radius and 5 if none does. When the resulting
// reach is 0, the range from the release data stands.
SkillReleaseData WarAPI::AimOf(SkillItem& skill) {
    SkillProcess* process = skill.Process();
    if (process == nullptr) return {};
    // A copy, so changing the range below affects the tip and not the skill's own data.
    SkillReleaseData aim = process->GetReleaseData();
    const SkillStage* stage = process->CurStageInfo;
    if (stage == nullptr) return aim;
    int32_t reach = stage->ReleaseData().Range;
    bool overViewRadius = false;
    // The events of all steps are searched, not just those of the current one, so a later step
    // that uses the radius already widens the tip.
    if (process->stepEvents != nullptr)
        for (const auto& [step, events] : *process->stepEvents)
            for (const SkillStepEvent& e : events) overViewRadius = overViewRadius || ActsOverViewRadius(e.EventId);
    if (overViewRadius)
        if (const AttributeInfo* set = process->CurAttrib())
            reach = std::max(reach, set->GetFinalAttrib(AttributeTarget::ViewRadius).ToInt());
    // A stage without a range of its own keeps the larger one.
    if (reach > 0) aim.ReleaseRange = FInt(reach);
    return aim;
}

// Only hides the tip. A unit that is not under control is left alone, as in PressSkill.
void WarAPI::CancelSkill(WarRole* role) {
    const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
    if (unit != nullptr && unit->Control()) IRoleView::Current().HideSkillTip(*role);
}

// The id and the unit's control are checked here, because the overload called at the end tests
// only the role and its skill module.
void WarAPI::ReleaseSkill(WarRole* role, int32_t id, int32_t inputAngle) {
    if (id < 1 || role == nullptr || role->Skill() == nullptr) return;
    const Unit* unit = role->GetUnit();
    if (unit == nullptr || !unit->Control()) return;
    InputData input;
    input.Angle = FInt(inputAngle);
    ReleaseSkill(role, id, input);
}

void WarAPI::ReleaseSkill(WarRole* role, int32_t id, const InputData& inputData) {
    if (role == nullptr || role->Skill() == nullptr) return;
    // The tip goes away before the skill is processed, so it is hidden whatever ProcessSkill then
    // does with the id.
    IRoleView::Current().HideSkillTip(*role);
    role->Skill()->ProcessSkill(id, &inputData);
}

// Mind the argument order: here the skill id comes first and the player second, while the overload
// takes the role first. A null role is ignored there.
void WarAPI::SkillUpLevel(int32_t id, int32_t playerId) {
    SkillUpLevel(WarRoleMgr::GetInstance().GetRole(playerId), id);
}

void WarAPI::SkillUpLevel(WarRole* role, int32_t id) {
    if (role != nullptr && role->GetUnit() != nullptr && role->Skill() != nullptr)
        role->Skill()->LearnSkill(id);
}

// False as well for an id that has no line in the level list.
bool WarAPI::CanSkillUpLevel(const WarRole* role, int32_t id) {
    if (role == nullptr || role->GetUnit() == nullptr || role->Skill() == nullptr) return false;
    for (const SkillModule::SkillLevelInfo& line : role->Skill()->USLevels())
        if (line.Id == id) return line.CanUp;
    return false;
}

// ---- Attributes and experience ----------------------------------------------------------------

FInt WarAPI::GetAttribute(const WarRole* pRole, AttributeTarget attribute, bool max) {
    return AttributeManager::GetAttribute(pRole, attribute, max ? 1 : 0);
}

// Restores by a fixed amount: the percent argument of ReplyAttrib is passed as zero.
// ReplyAttributePercent is its counterpart and passes the value as zero instead.
void WarAPI::ReplyAttributeValue(WarRole* role, AttributeTarget attribute, FInt interval, FInt replyValue,
                                 int32_t duration) {
    if (role == nullptr || role->Attrib() == nullptr || role->Attrib()->CurrentAttrib() == nullptr) return;
    int32_t index = -1;
    role->Attrib()->ReplyAttrib(attribute, interval, FInt::Zero, replyValue, duration, index, true);
}

void WarAPI::ReplyAttributePercent(WarRole* role, AttributeTarget attribute, FInt interval, FInt replyPercent,
                                   int32_t duration) {
    if (role == nullptr || role->Attrib() == nullptr || role->Attrib()->CurrentAttrib() == nullptr) return;
    int32_t index = -1;
    role->Attrib()->ReplyAttrib(attribute, interval, replyPercent, FInt::Zero, duration, index, true);
}

void WarAPI::WarRoleAddExp(WarRole* role, int32_t value) {
    if (role != nullptr && role->GetUnit() != nullptr) IBattleEconomy::Current().AddExp(*role, value);
}

// ---- Queries -------------------------------------------------------------------------------------

WarRole* WarAPI::GetProtagonist() {
    // Asks for the current registry, which may be null, so the result is null when there is none.
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr ? registry->GetWarRole(registry->GetProtagonistIndex()) : nullptr;
}

bool WarAPI::BSameWithPlaye(WarRoleOwn Own) {
    return UnitServices::Current().BSameWithPlaye(Own);
}

bool WarAPI::BWarRoleInRegion(const WarRole* role, WarRoleOwn own) {
    if (role == nullptr) return false;
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    const int id = map.GetRegionID(role->GetPoint2d());
    // A negative id means the point lies in no region, and it must be ruled out before the owner
    // is looked up.
    return id >= 0 && map.GetOwn(GridType::Region, id) == own;
}

// Collects registry indices in list order. Dead units and fountains are left out, and one of these
// as the asking role gives an empty list. The loop does not leave out the asking role or its own
// camp, so a caller that wants only others has to filter.
std::vector<int32_t> WarAPI::GetAroundRoleFromRadius(const WarRole* pRoleSelf, FInt Radius, bool Obstacles) {
    std::vector<int32_t> out;
    const Unit* self = pRoleSelf != nullptr ? pRoleSelf->GetUnit() : nullptr;
    if (self == nullptr || self->State() == UnitState::Dead || self->SubType() == UnitSubType::Fountain)
        return out;
    const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    const Vector2d own = pRoleSelf->GetPoint2d();
    // Distances use the battle points, but the wall test needs world positions, so both of its
    // ends go through the mirror.
    const Vector2d origin = mirror.GetWorldPosition(own);
    const WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetRoleList()) {
        const WarRole* other = registry.GetWarRole(index);
        const Unit* unit = other != nullptr ? other->GetUnit() : nullptr;
        if (unit == nullptr || unit->State() == UnitState::Dead || unit->SubType() == UnitSubType::Fountain)
            continue;
        const Vector2d at = other->GetPoint2d();
        // A role exactly at the radius is kept. Testing the distance first spares the line cast
        // for those farther away.
        if ((at - own).magnitude() > Radius) continue;
        if (Obstacles && mirror.Walls() != nullptr &&
            mirror.Walls()->Linecast(origin, mirror.GetWorldPosition(at),
                                     TRoleMirrorMgr::RaycastMap2D_NoAttack))
            continue;
        out.push_back(index);
    }
    return out;
}

float WarAPI::GetWater_PlaneHeight() {
    // The plane is found even while inactive. Without it the height is plain 0, with no ship level
    // added.
    const GameObject* water = GameObject::FindIncludingInactive("Water_Plane");
    return water != nullptr ? water->transform()->position().y + Constant::shiplevel : 0.0f;
}

}  // namespace naval
