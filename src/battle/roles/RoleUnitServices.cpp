/*
 * Answers the units' calls by passing them on to whoever holds the answer: the role registry, the
 * room, the economy managers, WarAPI or a callback set by the app. The callbacks are process-wide
 * statics, so they can be set before an instance exists and outlive it, while the vision lists and
 * the sea men belong to one instance. Units speak in IUnitRole and the battle code in WarRole, so
 * roles are cast on the way through. Without its callback, manager or room, a call does nothing or
 * returns a neutral default.
 */
#include "battle/roles/RoleUnitServices.h"

#include <algorithm>

#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/EquipUnit_NTarget.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/WarNoteValue.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {

namespace {
// Built on first use, so a setter may run at any point of start-up; the other hook functions here
// work the same way.
std::function<void()>& PlayerDeadHook() {
    static std::function<void()> signal;
    return signal;
}
struct TopUIHooks {
    std::function<void(int32_t)> icon;
    std::function<void(int32_t, float)> hp;
};
TopUIHooks& TopUISignals() {
    static TopUIHooks hooks;
    return hooks;
}
// Null for a null role and also for an IUnitRole that is not a WarRole, so callers pass on a
// pointer that may be null.
WarRole* AsRole(IUnitRole* role) {
    return dynamic_cast<WarRole*>(role);
}

// Entries that do not cast are dropped and the order is kept, so the result can be shorter than
// the input.
std::vector<WarRole*> AsRoles(const std::vector<IUnitRole*>& roles) {
    std::vector<WarRole*> out;
    for (IUnitRole* r : roles)
        if (WarRole* w = AsRole(r)) out.push_back(w);
    return out;
}

}  // namespace

// The helper list lives only for this call; the receiver gets a pointer to it and must not keep
// that pointer.
void RoleUnitServices::KillEvent(IUnitRole* killer, const std::vector<IUnitRole*>& assists,
                                 IUnitRole* target) {
    if (WarNoteValue* notes = WarNoteValue::Instance()) {
        const std::vector<WarRole*> helpers = AsRoles(assists);
        notes->KillEvent(AsRole(killer), &helpers, AsRole(target));
    }
}

// Returns the amount the currency manager reports, or 0 when the battle has no such manager.
int32_t RoleUnitServices::AddCoinToTeamPlayer(IUnitRole* killer, const std::vector<IUnitRole*>& assists,
                                              IUnitRole* target) {
    CurrencyManager* gold = CurrencyManager::Instance();
    if (gold == nullptr) return 0;
    const std::vector<WarRole*> helpers = AsRoles(assists);
    return gold->AddCoinToTeamPlayer(AsRole(killer), &helpers, AsRole(target));
}

void RoleUnitServices::AddExpToTeamPlayer(IUnitRole* killer, IUnitRole* target) {
    if (ExpManager* exp = ExpManager::Instance()) exp->AddExpToTeamPlayer(AsRole(killer), AsRole(target));
}

static RoleUnitServices::BoxDrop& BoxDropHook() {
    static RoleUnitServices::BoxDrop hook;
    return hook;
}

// Replaces the earlier hook; passing an empty function uninstalls it, after which ShowBox does
// nothing.
void RoleUnitServices::SetShowBox(BoxDrop drop) {
    BoxDropHook() = std::move(drop);
}

void RoleUnitServices::ShowBox(Vector2d pos, UnitMainType attacked, UnitMainType attacker) {
    if (BoxDropHook()) BoxDropHook()(pos, attacked, attacker);
}

void RoleUnitServices::SetPlayerDeadSignal(std::function<void()> signal) {
    PlayerDeadHook() = std::move(signal);
}

void RoleUnitServices::PlayerDeadSignal() {
    if (PlayerDeadHook()) PlayerDeadHook()();
}

static std::function<void(Vector2d)>& MinimapAlertHook() {
    static std::function<void(Vector2d)> hook;
    return hook;
}

void RoleUnitServices::SetMinimapAlert(std::function<void(Vector2d)> alert) {
    MinimapAlertHook() = std::move(alert);
}

bool RoleUnitServices::HasMinimapAlert() {
    return static_cast<bool>(MinimapAlertHook());
}

void RoleUnitServices::MinimapAlert(Vector2d pos) {
    if (MinimapAlertHook()) MinimapAlertHook()(pos);
}

// Both hooks are replaced in one assignment, so passing an empty function for one clears that one
// even if it was set before.
void RoleUnitServices::SetTopUISignals(std::function<void(int32_t)> icon,
                                       std::function<void(int32_t, float)> hp) {
    TopUISignals() = {std::move(icon), std::move(hp)};
}

void RoleUnitServices::SetTopUIIconSignal(int32_t playerId) {
    if (TopUISignals().icon) TopUISignals().icon(playerId);
}

void RoleUnitServices::SetTopUIHpSignal(int32_t playerId, float hp) {
    if (TopUISignals().hp) TopUISignals().hp(playerId, hp);
}

void RoleUnitServices::OneRoleDie(IUnitRole* role) {
    WarAPI::OneRoleDie(dynamic_cast<WarRole*>(role));
}

void RoleUnitServices::RoleOnDead(IUnitRole* role) {
    WarAPI::RoleOnDead(dynamic_cast<WarRole*>(role));
}

void RoleUnitServices::GameOver() {
    WarAPI::GameOver();
}

// Red gets the first point and every other camp the second. The battle plane is x and z of the
// scene, so a point (3, 1, 8) becomes (3, 8).
Vector2d RoleUnitServices::ProtagonistPos(WarRoleOwn own) const {
    const RoomPoints& points = WarAPI::Points();
    const Vector3d& at = own == WarRoleOwn::RedTeam ? points.ProtagonistPos : points.ProtagonistPos2;
    return Vector2d(at.x, at.z);
}

const std::vector<int32_t>& RoleUnitServices::GetRoleList() const {
    return registry_.GetRoleList();
}

int32_t RoleUnitServices::MyPlayerId() const {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr ? room->MyPlayerId() : -1;
}

// The caller owns the new source. A role that is not a WarRole reaches Init as null.
std::unique_ptr<IEquipUnitNTarget> RoleUnitServices::CreateNTarget(IUnitRole* role, int32_t parabolaHeight) {
    auto source = std::make_unique<EquipUnit_NTarget>();
    source->Init(dynamic_cast<WarRole*>(role), parabolaHeight);
    return source;
}

// Team id 0 is red and any other id is blue; having no room counts as red.
WarRoleOwn RoleUnitServices::MyTeam() const {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr && room->MyTeamId() != 0 ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
}

// The result is a reference, so the installed function must return a list that outlives the call,
// not one built on its stack. Without it the base class answers.
const std::vector<int32_t>& RoleUnitServices::GetNoSelfTeamList(WarRoleOwn own) const {
    if (vision_) return vision_(own);
    return UnitServices::GetNoSelfTeamList(own);
}

const std::vector<int32_t>& RoleUnitServices::GetSightTeamList(WarRoleOwn seeing, WarRoleOwn seen) const {
    if (sightTeam_) return sightTeam_(seeing, seen);
    return UnitServices::GetSightTeamList(seeing, seen);
}

IUnitRole* RoleUnitServices::GetWarRole(int32_t index) const {
    return registry_.GetWarRole(index);
}

// Refusing duplicates matters because WarAPI::RoleOnDead walks this list and would otherwise tell
// one sea man of the same death twice.
void RoleUnitServices::AddSeaMan(IUnitRole* role) {
    if (role == nullptr || std::find(seaMen_.begin(), seaMen_.end(), role) != seaMen_.end()) return;
    seaMen_.push_back(role);
}

// Does nothing for a role that is not listed. The list holds plain pointers and owns no role, so a
// role has to be removed before it is destroyed.
void RoleUnitServices::RemoveSeaMan(IUnitRole* role) {
    seaMen_.erase(std::remove(seaMen_.begin(), seaMen_.end(), role), seaMen_.end());
}

void RoleUnitServices::heroList(std::vector<int>& out) const {
    const std::vector<int32_t>& heroes = registry_.GetHeroList();
    out.assign(heroes.begin(), heroes.end());
}

// On false, out is left as it was, so the caller must test the result before reading it.
bool RoleUnitServices::GetWarRole(int roleIndex, Hero& out) const {
    const WarRole* role = registry_.GetWarRole(roleIndex);
    if (role == nullptr) return false;
    out.gameObject = role->RoleObject();
    out.point = role->GetPoint2d();
    return true;
}

bool RoleUnitServices::CanShowEff(Vector2d at) const {
    return IRoleView::Current().CanShowEff(at);
}

bool RoleUnitServices::CanShowEff(Vector2d a, Vector2d b) const {
    return IRoleView::Current().CanShowEff(a, b);
}

}  // namespace naval
