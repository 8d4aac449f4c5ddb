// Ship change and revive: the role swaps its model and unit in place and keeps
// its identity, economy and bag.

#include <charconv>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {
// Accepts only text that is a number to its end: "12" gives 12, while "12a" fails because parsing
// stops at the "a". By then out already holds 12, so use it only after a true result.
bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// The wanted ship is noted before the event and the economy call, so both can read it from the
// role. Without immediately, the old ship stays until Revive() finds the flag; a later note
// replaces an earlier one.
void WarRole::NoteChangeShip(const std::string& modelId, int32_t shipId, int32_t roleId, bool immediately) {
    NotemodelId = modelId;
    NoteshipId = shipId;
    NoteroleId = roleId;
    ChangeShipEvent.Raise();
    if (playerId_ == UnitServices::Current().MyPlayerId()) IBattleEconomy::Current().ChangeShip(*this);
    if (immediately)
        ChangeShip(false);
    else
        NoteChangeShipHandle = true;
}

void WarRole::ChangeShip(bool revive) {
    // A noted ship the battle cannot build is refused before anything of the old one goes:
    // the hero keeps sailing (or revives on) the ship it has.
    int32_t modelId = 0;
    if (!ParseInt(NotemodelId, modelId) || UnitBaseManager::Instance().GetItem(NoteroleId) == nullptr) {
        Debug::LogError("ship change of role " + std::to_string(m_nRoleIndex) + " to unit " +
                        std::to_string(NoteroleId) + " (model \"" + NotemodelId +
                        "\") refused: no such ship");
        // Must be cleared before Revive(): with the flag still set, Revive() would call back here,
        // be refused again and recurse without end.
        NoteChangeShipHandle = false;
        if (revive) Revive();
        return;
    }
    if (m_RoleObj != nullptr) {
        Object::DestroyImmediate(m_RoleObj);
        m_RoleObj = nullptr;
    }
    bHModle = false;
    CurrentShipID = NoteshipId;
    InitModel(modelId);
    m_nRoleId = unitId = NoteroleId;
    NoteChangeShipPos = GetPoint2d();
    // Read before the unit is replaced and the attributes are refreshed. A hero at 40% hit points
    // goes on at 40% of the new ship's maximum; a reviving one starts full.
    const FInt ratio = attrib_ ? attrib_->GetHpRatio() : FInt::One;

    if (m_pUnit) {
        m_pUnit->ReSet();
        DropUnit();
    }
    // The new unit draws its AI slot from the battle random, as at creation.
    m_pUnit = std::make_unique<Unit>(this, unitId);
    m_pUnit->Init(NoteChangeShipPos, false);
    // The bindings made for the old unit do not carry over to this new object.
    BindUnitEvents();
    SetPoint2d(NoteChangeShipPos);
    NoteChangeShipHandle = false;
    if (attrib_) {
        attrib_->Refresh(AttribRefreshType::All);
        attrib_->SetHpRatio(revive ? FInt::One : ratio);
    }
    ResetSkill();
    // The index is the same as before, but the model and unit behind it are new, so the
    // protagonist is registered again.
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        registry != nullptr && registry->GetProtagonistIndex() == m_nRoleIndex)
        registry->SetProtagonistIndex(this);
    SetTopUI();
    IRoleView::Current().InitEffect(*this);
    _notevisualState = false;
    if (m_type == WarRoleType::Hero) {
        UnitServices::Current().SetTopUIIconSignal(playerId_);
        UnitServices::Current().SetTopUIHpSignal(playerId_, 1.0f);
        IRoleView::Current().ChangeMiniMapRoleId(*this, m_nRoleId);
    }
}

void WarRole::Revive() {
    // ChangeShip(true) does the whole revive on the new unit, so the steps below serve only a role
    // that keeps its ship.
    if (NoteChangeShipHandle) {
        ChangeShip(true);
        return;
    }
    if (m_pUnit) m_pUnit->Revive();
    SetTopUI();
    IRoleView::Current().InitEffect(*this);
    _notevisualState = false;
    RefreshSkill();
    ResetAttrib();
}

void WarRole::ResetSkill() {
    if (skill_) skill_->OnChange(!bInFountain);
}

void WarRole::RefreshSkill() {
    if (skill_) skill_->RefreshSkill();
}

}  // namespace naval
