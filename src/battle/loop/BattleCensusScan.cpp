/*
 * Turns unit state into census notes without changing the battle. ScanCensusFrame walks the role
 * registry, and its two helpers read flags and attribute layers from each unit and report through
 * BattleCensus's static functions. NoteCensusOffered instead reads the buff, unit and item tables
 * and hands the running census three lists in one call. The text functions pass KindName to the
 * census, so effect kinds stay plain integers until they are printed.
 */
#include "battle/loop/BattleCensusScan.h"

#include <set>

#include "battle/actions/records/SharedRecords.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttribType.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/BattleCensus.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/UnitBase.h"

namespace naval {

namespace {

constexpr int32_t kBackToBaseSkill = 8000;

// A taunt holds its target until the taunted buff's own effect lets go: an item of that kind that has
// not yet acted. Forced targets alone do not tell, as focus fire sets them as well.
bool Taunted(const Unit& u) {
    // A unit without a buff module counts as not taunted.
    if (!u.Buff) return false;
    for (const BuffItem* item : u.Buff->Items()) {
        // An item counts only once triggered and while processNum is below its record's
        // ProcessNum. With a ProcessNum of 1 it counts at processNum 0 and drops out at 1.
        if (item == nullptr || item->BuffBase == nullptr || !item->isTrigger ||
            item->processNum >= item->BuffBase->ProcessNum)
            continue;
        for (const auto& entry : item->BuffBase->data)
            if (entry && entry->type == TAction::BuffType::Taunted) return true;
    }
    return false;
}

// The conditions are independent, so one unit can note several mechanics in the same frame. No
// unit is passed along: two ghosts in one frame make two Ghost calls.
void NoteMechanics(const Unit& u) {
    using M = CensusMechanic;
    if (u.FocusFire) BattleCensus::NoteMechanicFrame(M::FocusFire);
    if (u.DevourGhost) BattleCensus::NoteMechanicFrame(M::Devour);
    if (u.DevourGhosted) BattleCensus::NoteMechanicFrame(M::Devoured);
    if (Taunted(u)) BattleCensus::NoteMechanicFrame(M::Taunted);
    if (u.jostle) BattleCensus::NoteMechanicFrame(M::Jostle);
    if (u.Ghost || u._onGhost) BattleCensus::NoteMechanicFrame(M::Ghost);
    if (u.OnDuel) BattleCensus::NoteMechanicFrame(M::Duel);
    // Nothing fills the control records, so boarding is seen by its hold: a ship in the boarding's duel
    // with its skills banned (the boarded one).
    if (u.Controller != nullptr || u.Controlled != nullptr || (u.OnDuel && u.DuelSkillId != 0 && u.BanSkill))
        BattleCensus::NoteMechanicFrame(M::Boarding);
    // A fountain is hidden by nature: its invisibility is no stealth.
    if (u.Invisible != nullptr && u.SubType() != UnitSubType::Fountain) {
        if (u.Invisible->invisibleOnSkill) BattleCensus::NoteMechanicFrame(M::Stealth);
        if (u.Invisible->invisibleOnGrass) BattleCensus::NoteMechanicFrame(M::InGrass);
    }
    if (u.ChainShot) BattleCensus::NoteMechanicFrame(M::ChainShot);
}

// Reports at most one attribute per unit and call, the lowest index that lies above its maximum. A
// unit lacking either layer is skipped.
void NoteAboveMaximum(const WarRole& role, const Unit& unit) {
    const AttributeModule* attributes = role.Attrib();
    if (attributes == nullptr) return;
    const AttributeInfo* current = attributes->CurrentAttrib();
    const AttributeInfo* max = attributes->Layer(AttribType::Max);
    if (current == nullptr || max == nullptr) return;
    const int32_t end = static_cast<int32_t>(AttributeTarget::AttribMax);
    for (int32_t at = 0; at < end; ++at) {
        const FInt value = current->GetFinalValue(at);
        const FInt top = max->GetFinalValue(at);
        // Strictly greater, so an attribute standing exactly at its maximum, such as full hit
        // points, is not noted.
        if (value > top) {
            BattleCensus::NoteAboveMaximum(unit.Serial(), role.Name(), at, value, top);
            return;
        }
    }
}

}  // namespace

void ScanCensusFrame() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    // Without a running census the walk is skipped entirely, so a battle that keeps none pays only
    // for this test.
    if (registry == nullptr || BattleCensus::Current() == nullptr) return;
    for (const auto& [index, role] : registry->Roles()) {
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr) continue;
        // Mechanics and ship frames are for living units only, while the maximum check below also
        // covers the dead ones.
        if (!unit->Dead()) {
            NoteMechanics(*unit);
            if (unit->MainType() == UnitMainType::Hero) BattleCensus::NoteHeroShipFrame(unit->UnitID());
        }
        NoteAboveMaximum(*role, *unit);
    }
}

void NoteCensusOffered() {
    BattleCensus* census = BattleCensus::Current();
    if (census == nullptr) return;
    // Sets drop duplicates and hand the lists over in ascending order, whatever the table order.
    // Back to base is seeded here, so it is offered even if no ship or item row lists it.
    std::set<int32_t> kinds, skills{kBackToBaseSkill}, ships;
    // Without a buff table the kinds stay empty, but ships and skills are still collected.
    if (const TAction::BuffTable* table = BuffManager::Instance().Table())
        for (const auto& buff : table->BuffList)
            if (buff)
                for (const auto& detail : buff->data)
                    // An entry without a record of its kind's class has nothing to act with.
                    if (detail && detail->data && detail->data->Type() == detail->type)
                        kinds.insert(static_cast<int32_t>(detail->type));
    for (const UnitBase& row : UnitBaseManager::Instance().GetAllItem()) {
        if (row.SubType() != UnitSubType::LocalHero) continue;
        ships.insert(row.ID);
        for (const int id : row.EquipSkillIds()) skills.insert(id);
    }
    // Item skills join the ships' set, so a skill found on both is offered once.
    for (const ItemBaseConfig& row : ItemBaseConfigManager::Instance().GetAllItem())
        for (const int id : row.SkillIds()) skills.insert(id);
    census->SetOffered(
        {{kinds.begin(), kinds.end()}, {skills.begin(), skills.end()}, {ships.begin(), ships.end()}});
}

namespace {
// Signature matches what Text and Lines take as their naming callback; both outputs therefore name
// a kind alike.
std::string KindName(int32_t kind) {
    return std::string(TAction::EnumName(static_cast<TAction::BuffType>(kind)));
}
}  // namespace

std::string CensusText(const BattleCensus& census) {
    return census.Text(KindName);
}

std::vector<BattleCensus::Line> CensusLines(const BattleCensus& census) {
    return census.Lines(KindName);
}

}  // namespace naval
