/*
 * Builds and runs the skills of one role, kept in one id-to-item table per source (unit, innate,
 * item). Init fills the tables through AddSkill, which registers a new item with SkillManager, and
 * a skill that leaves a table is passed to Release, which detaches it; the tables hold plain
 * pointers and own nothing. Casting and stopping find the item by id and drive its SkillProcess.
 * In mixed mode a surplus unit skill becomes a pending offer, which the two ReplaceSkill calls
 * request and then settle. Changes to the tables, slot lists or offer must move writes_, because
 * the hash walks them again only when that count has moved.
 */
#include "battle/actions/skills/SkillModule.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/InputData.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/Constant.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillLevelBase.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Left out of the item skills while Constant::WarlevelId equals kTutorialLevel.
constexpr int32_t kRepairSkill = 8001;
constexpr int32_t kTutorialLevel = 2;
constexpr int32_t kReplaceInput = 7;

// A null item counts as active, so an active-only clear removes its entry too.
bool Passive(const SkillItem* item) {
    return item != nullptr && item->IsPassive();
}

// The cast to 16 bits wraps: 65536 would arrive as 0 and -1 as 65535, so ids are checked here
// first.
bool FitsInput(int32_t id) {
    return id >= 0 && id <= std::numeric_limits<uint16_t>::max();
}

}  // namespace

// ---- SkillTable --------------------------------------------------------------------------

SkillItem* SkillTable::Find(int32_t id) const {
    for (const Entry& e : entries_)
        if (e.first == id) return e.second;
    return nullptr;
}

// An id already present keeps its place and only its item changes. Place matters, because
// HashTables walks the entries in order and USLevels matches level caps by position.
void SkillTable::Set(int32_t id, SkillItem* item) {
    for (Entry& e : entries_)
        if (e.first == id) {
            e.second = item;
            return;
        }
    entries_.emplace_back(id, item);
}

// Only unlinks the pair. The item comes back still attached, so detaching it is up to the caller;
// null means no such id or an entry without an item.
SkillItem* SkillTable::Erase(int32_t id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == id) {
            SkillItem* item = it->second;
            entries_.erase(it);
            return item;
        }
    return nullptr;
}

// ---- Construction ------------------------------------------------------------------------

SkillModule::SkillModule(IUnitRole* role) : _role(role) {
    // The lists come with room for every source and a role's usual skills, rather than growing
    // one item at a time while the role is made.
    _exSkillIds.push_back(kBackBaseSkill);
    // Comes after the push above, because SetInnateSkill reads _exSkillIds during this call.
    Init(false);
}

// Readies pooled list storage for that many modules. Kinds a module uses twice are stocked double:
// 10 modules give 10 source lists but 20 skill tables and 20 unit id lists.
void SkillModule::StockLists(std::size_t modules) {
    decltype(_list)::Stock(modules);
    // A module's unit and item tables.
    decltype(SkillTable::entries_)::Stock(modules * 2);
    decltype(_exSkillIds)::Stock(modules);
    // Both unit id lists are of one kind.
    decltype(_unitSkillIds)::Stock(modules * 2);
    decltype(made_)::Stock(modules);
    // SetItemSkill's list, back on its shelf after each call.
    ShelvedList<int32_t, struct ItemSkillIdLists, 4>::Stock(1);
}

// Goes by made_ and not by the tables, since a released item is in no table but may still name
// this module and role.
SkillModule::~SkillModule() {
    // The items stay in SkillManager for the battle (hit volumes may still name them); they must
    // not reach this module or its role any more. After the manager's Clear none is found.
    for (const SkillHandle handle : made_)
        if (SkillItem* item = SkillManager::Instance().Get(handle)) item->Orphan();
}

Unit* SkillModule::GetUnit() const {
    return _role != nullptr ? _role->GetUnit() : nullptr;
}

// The pointer leads into _list, to which TableOrNew can append, so fetch it anew instead of
// keeping it.
SkillTable* SkillModule::Table(SkillSource source) {
    for (Source& s : _list)
        if (s.source == source) return &s.table;
    return nullptr;
}

const SkillTable* SkillModule::SkillData(SkillSource source) const {
    for (const Source& s : _list)
        if (s.source == source) return &s.table;
    return nullptr;
}

// A new table counts as a write even while empty, since HashTables adds its source and its size of
// 0.
SkillTable& SkillModule::TableOrNew(SkillSource source) {
    if (SkillTable* t = Table(source)) return *t;
    ++writes_;
    _list.push_back({source, SkillTable{}});
    return _list.back().table;
}

// Walks the live tables, so f must not add or erase entries; StopSkill copies the items out first
// for that reason. An id held under two sources is visited once for each, as two items.
template <class F>
void SkillModule::ForEachItem(F&& f) const {
    for (const Source& s : _list)
        for (const auto& [id, item] : s.table)
            if (item != nullptr) f(item);
}

// Compares items, not ids, because two sources can each hold their own item for one id.
bool SkillModule::InAnyTable(const SkillItem* item) const {
    for (const Source& s : _list)
        for (const auto& entry : s.table)
            if (entry.second == item) return true;
    return false;
}

// Call it after the entry is erased: an item still found in a table is left alone. The pending
// offer is spared as well, as it sits outside the tables until ReplaceSkill settles it.
void SkillModule::Release(SkillItem* item) {
    if (item == nullptr || item == _replaceItem || InAnyTable(item)) return;
    item->Detach();
}

// ---- [Building] --------------------------------------------------------------------------

void SkillModule::Init(bool resetCd) {
    // The order matters: SetSkillBuff and the last RefreshSkill walk the tables of all sources, so
    // the three fills come first. A missing role gives a null item list, which empties the item
    // table.
    SetUnitSkill();
    SetInnateSkill();
    SetItemSkill(_role != nullptr ? _role->ItemIds() : nullptr);
    SetSkillBuff();
    RefreshSkill();
    if (resetCd) ResetCD();
}

// Mixed mode drops only the passives of the old unit. Its actives stay in the table, so that
// SetUnitSkillData can set them against those of the new unit. A cleared skill that the new unit
// also has comes back as a new item with a new handle.
void SkillModule::OnChange(bool resetCd) {
    if (Mode == SkillMode::MixSkill)
        ClearSkill(SkillSource::Unit, true, false);
    else
        ClearSkill(SkillSource::Unit, true, true);
    Init(resetCd);
}

void SkillModule::SetUnitSkill() {
    // Counted here because unitSkillIds is rewritten below without passing through Put.
    ++writes_;
    Unit* unit = GetUnit();
    if (unit == nullptr) {
        Debug::LogError("角色[" + std::to_string(_role != nullptr ? _role->GetRoleIndex() : 0) +
                        "]--船只单位数据异常");
        return;
    }
    if (Mode == SkillMode::MixSkill) {
        const UnitSkill* row = UnitSkillManager::Instance().GetItem(unit->UnitID());
        if (row == nullptr) {
            Debug::LogError("单元[" + std::to_string(unit->UnitID()) + "]技能配置数据异常");
            return;
        }
        for (const int id : row->PassiveSkillIds()) AddSkill(id, SkillSource::Unit);
        // A row without active skills leaves unitSkillIds as it was; the clear belongs to the
        // refill.
        if (!row->ActiveSkill.empty()) {
            unitSkillIds.clear();
            for (const int id : row->ActiveSkillIds()) {
                unitSkillIds.push_back(id);
                AddSkill(id, SkillSource::Unit);
            }
        }
    } else if (const UnitBase* row = unit->UnitBaseData) {
        // 0 stands for no passive skill.
        if (row->PassiveSkill != 0) AddSkill(row->PassiveSkill, SkillSource::Unit);
        unitSkillIds.clear();
        for (const int id : row->EquipSkillIds()) {
            unitSkillIds.push_back(id);
            AddSkill(id, SkillSource::Unit);
        }
    }
    // Runs after the table is filled, since it compares the table with the slot list. In Normal
    // mode it returns at once.
    SetUnitSkillData();
}

void SkillModule::SetInnateSkill() {
    const Unit* unit = GetUnit();
    // Units of other main types get no innate skills.
    if (unit == nullptr || unit->MainType() != UnitMainType::Hero) return;
    for (const int32_t id : _exSkillIds) AddSkill(id, SkillSource::Innate);
}

void SkillModule::SetItemSkill(const std::vector<int32_t>* itemIds) {
    // Storage from a shelf: a spawn's items set their skills without the heap.
    ShelvedList<int32_t, struct ItemSkillIdLists, 4> kept;
    if (itemIds != nullptr) {
        for (const int32_t itemId : *itemIds) {
            if (itemId == 0) continue;
            const ItemBaseConfig* row = ItemBaseConfigManager::Instance().GetItem(itemId);
            if (row == nullptr) continue;
            // Bad parts read as -1 (reported by the table) and are dropped with the other ids below 1.
            for (const int id : row->SkillList()) {
                // Keeps the first of equal ids, so two items granting one skill share one
                // SkillItem: 5, -1, 5, 7 gives 5, 7.
                if (id <= 0 || std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
                if (id == kRepairSkill && Constant::WarlevelId == kTutorialLevel) continue;
                kept.push_back(id);
            }
        }
    }
    // No item list, or none with a usable skill, empties the table; listeners still hear of the
    // change.
    if (kept.empty()) {
        ClearSkill(SkillSource::Item, true, true);
        ItemChange.Raise();
        return;
    }
    // Drops what is no longer granted before adding. A skill granted before and after stays in the
    // table, so AddSkill rebinds its item and its step machine keeps its step.
    CompareItemSkillData(kept);
    for (const int32_t id : kept) AddSkill(id, SkillSource::Item);
    ItemChange.Raise();
    RefreshSkill(SkillSource::Item);
}

void SkillModule::CompareItemSkillData(const std::vector<int32_t>& kept) {
    SkillTable* table = Table(SkillSource::Item);
    if (table == nullptr) return;
    ++writes_;
    std::vector<SkillItem*> removed;
    for (auto it = table->entries_.begin(); it != table->entries_.end();) {
        if (std::find(kept.begin(), kept.end(), it->first) == kept.end()) {
            removed.push_back(it->second);
            it = table->entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Released only after the loop: Release ends a running step, and whatever that sets off meets
    // a finished table and no open iterator.
    for (SkillItem* item : removed) Release(item);
}

// The one place that makes items. The lookup covers the given source only, so one id under two
// sources gives two items.
void SkillModule::AddSkill(int32_t id, SkillSource source) {
    SkillTable& table = TableOrNew(source);
    const SkillBase* row = SkillBaseManager::Instance().GetItem(id);
    // An id without a row adds nothing, though the table for its source has been made by now and
    // an item already held under the id stays.
    if (row == nullptr) {
        Debug::LogError("无Id为[" + std::to_string(id) + "]的技能配置数据");
        return;
    }
    // Rebinding keeps the item and its handle, so whoever names it by handle still finds it.
    if (SkillItem* item = table.Find(id)) {
        item->ReSet(this, row, _role, source, 0);
        return;
    }
    // Registered first: the step machine's unit-event handlers find the item by its handle.
    SkillItem* item = SkillManager::Instance().Add(std::make_unique<SkillItem>());
    // Kept for the destructor, which must reach the item even after it has left its table.
    made_.push_back(item->Handle());
    // In the table before ReSet, so a lookup by id already finds the item while its step machine
    // is being made.
    Put(table, id, item);
    item->ReSet(this, row, _role, source, 0);
}

void SkillModule::ClearSkill(SkillSource source, bool passive, bool active) {
    SkillTable* table = Table(source);
    if (table == nullptr) return;
    ++writes_;
    std::vector<SkillItem*> removed;
    for (auto it = table->entries_.begin(); it != table->entries_.end();) {
        const bool isPassive = Passive(it->second);
        // Both flags remove everything, one flag removes its own kind, and none removes nothing.
        if ((passive && active) || (active && !isPassive) || (passive && isPassive)) {
            removed.push_back(it->second);
            it = table->entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (SkillItem* item : removed) Release(item);
}

void SkillModule::SetSkillBuff() {
    Unit* unit = GetUnit();
    if (unit == nullptr || !unit->Buff) return;
    // Runs on each Init and passes ids on as they come: a buff listed by two skills goes to
    // AddBuff twice.
    ForEachItem([&](SkillItem* item) {
        if (const std::vector<int32_t>* ids = item->BuffIds())
            for (const int32_t id : *ids) unit->Buff->AddBuff(id);
    });
}

// Keeps _unitSkillIds, the slots, in step with the table and picks the skill to offer. Say the
// slots are 11, 12 and a new unit brings 13: two slots or fewer are refilled from the table,
// giving 11, 12, 13. If the next unit brings 14, the three slots stand and 14 becomes the offer.
void SkillModule::SetUnitSkillData() {
    if (Mode == SkillMode::Normal) return;
    ++writes_;
    if (_unitSkillIds.size() <= 2) _unitSkillIds.clear();
    const SkillTable* table = Table(SkillSource::Unit);
    if (table == nullptr) return;
    if (_unitSkillIds.empty()) {
        for (const auto& [id, item] : *table)
            if (!Passive(item)) _unitSkillIds.push_back(id);
    } else {
        // Only the first active skill without a slot is offered. Others are taken out and detached
        // by RefreshUnitSkill below.
        for (const auto& [id, item] : *table) {
            if (Passive(item) ||
                std::find(_unitSkillIds.begin(), _unitSkillIds.end(), id) != _unitSkillIds.end())
                continue;
            // _replaceItem must name the new offer before the old one is released, as Release
            // spares whatever _replaceItem names.
            SkillItem* superseded = _replaceItem;
            _replaceItem = item;
            _replaceId = id;
            _showReplace = true;
            if (superseded != item) Release(superseded);
            break;
        }
    }
    RefreshUnitSkill();
    RefreshReplaceState();
    RefreshSkill(SkillSource::Unit);
}

// Rebuilds the active part of the unit table from the slots: passives stay in front, actives
// follow in slot order. Does nothing unless an offer is pending.
void SkillModule::RefreshUnitSkill() {
    if (!_showReplace) return;
    SkillTable* table = Table(SkillSource::Unit);
    if (table == nullptr) return;
    ++writes_;
    std::vector<SkillTable::Entry> active;
    for (auto it = table->entries_.begin(); it != table->entries_.end();) {
        if (!Passive(it->second)) {
            active.push_back(*it);
            it = table->entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (const int32_t id : _unitSkillIds)
        for (const SkillTable::Entry& e : active)
            if (e.first == id) Put(*table, e.first, e.second);
    // Goes over all the actives taken out, but Release skips those put back and the pending offer,
    // so only skills without a slot are detached.
    for (const SkillTable::Entry& e : active) Release(e.second);
}

void SkillModule::RefreshReplaceState() {
    // Raised again on each rebuild in mixed mode while the offer is pending.
    if (_showReplace) ReplaceState.Raise(true, _replaceId);
}

// ---- [Casting] ---------------------------------------------------------------------------

void SkillModule::ProcessSkill(int32_t id, const InputData* inputData) {
    if (GetUnit() == nullptr || _list.empty()) return;
    if (SkillItem* item = GetSkillItem(id)) ProcessSkill(item, inputData);
}

void SkillModule::ProcessSkill(SkillItem* item, const InputData* inputData) {
    Unit* unit = GetUnit();
    SkillProcess* process = item != nullptr ? item->Process() : nullptr;
    if (unit == nullptr || process == nullptr) return;
    process->GetReleaseData();
    if (inputData != nullptr && process->UseDir()) {
        // Turns the input angle into the unit's own measure, which runs the other way from a
        // quarter turn: 0 becomes 90, 30 becomes 60, 120 becomes -30.
        const FInt a = FInt(90) - inputData->Angle;
        if (unit->Bounding != nullptr) unit->Bounding->SetAngle(a);
        unit->SkillPos = unit->Position;
        unit->SkillOrientation = a;
    } else {
        unit->SkillPos = unit->Position;
        unit->SkillOrientation = unit->Heading();
    }
    // Last, so that the press finds the position and orientation of this cast.
    process->PressSkill(false);
}

// Unlike ProcessSkill, it leaves SkillPos and SkillOrientation as they stand.
void SkillModule::AutoProcessSkill(int32_t id) {
    if (GetUnit() == nullptr) return;
    SkillItem* item = GetSkillItem(id);
    if (item != nullptr && item->Process() != nullptr) item->Process()->PressSkill(true);
}

void SkillModule::StopSkill(int32_t id) {
    // Id 0 means all skills.
    if (id == 0) {
        // A copy, since stopping a skill may change the tables. The pointers hold, as SkillManager
        // keeps the items until its Clear.
        std::vector<SkillItem*> all;
        ForEachItem([&](SkillItem* item) { all.push_back(item); });
        for (SkillItem* item : all) ClearSkillElement(item);
        return;
    }
    if (SkillItem* item = GetSkillItem(id)) ClearSkillElement(item);
}

// Ends the step machine first, then what the skill left behind. Those later calls go by skill id,
// so they cannot tell apart two sources that hold the same id.
void SkillModule::ClearSkillElement(SkillItem* item) {
    if (item->Process() != nullptr) item->Process()->StopSkill();
    Unit* unit = GetUnit();
    if (unit == nullptr || _role == nullptr) return;
    if (unit->Buff) unit->Buff->FilterBuff(item->ID());
    _role->StopEff(item->ID());
    SkillServices::Current().StopUnitEffects(_role->GetRoleIndex(), item->ID());
}

void SkillModule::BanSkill() {
    const Unit* unit = GetUnit();
    if (unit == nullptr) return;
    ForEachItem([&](SkillItem* item) {
        // Lifting the unit's ban clears the flag on all items. Under a ban, an item listed in
        // NoBanSkills keeps the flag it had.
        if (!unit->BanSkill)
            item->BanSkill(false);
        else if (std::find(unit->NoBanSkills.begin(), unit->NoBanSkills.end(), item->ID()) ==
                 unit->NoBanSkills.end())
            item->BanSkill(true);
    });
}

void SkillModule::ResetCD() {
    ForEachItem([](SkillItem* item) {
        if (item->Process() != nullptr) item->Process()->RestartCD();
    });
}

bool SkillModule::ReleaseSkill() const {
    const Unit* unit = GetUnit();
    return unit != nullptr && unit->ReleaseSkill;
}

void SkillModule::SetReleaseSkill(bool on) {
    if (Unit* unit = GetUnit()) unit->ReleaseSkill = on;
}

void SkillModule::LogicUpdate() {
    // The flag falls on the first update whose combat time has reached _publicCd, equality
    // included.
    if (ReleaseSkill() && Global::CombatTime >= _publicCd) SetReleaseSkill(false);
}

void SkillModule::LearnSkill(int32_t id) {
    if (SkillItem* item = GetSkillItem(id)) item->UpLevel();
    // Raised for an unknown id too, so it tells that the request was handled, not that a level was
    // gained.
    LearnResult.Raise();
}

// ---- [Queries] ---------------------------------------------------------------------------

void SkillModule::Put(SkillTable& table, int32_t id, SkillItem* item) {
    // New entries must come through here so that their id bit is set. The erasing methods leave
    // the bits alone, so a set bit means only that the id may be present, while a clear one rules
    // it out.
    ++writes_;
    table.Set(id, item);
    idsSet_ |= IdBit(id);
}

// Tables are searched in the order their sources were first added, so for an id held twice the
// earlier source wins.
SkillItem* SkillModule::FindSkillItem(int32_t id) const {
    for (const Source& s : _list)
        if (SkillItem* item = s.table.Find(id)) return item;
    return nullptr;
}

std::vector<SkillItem*> SkillModule::GetUnitSkill() const {
    std::vector<SkillItem*> out;
    const SkillTable* table = SkillData(SkillSource::Unit);
    if (table == nullptr) return out;
    // In slot order, skipping ids without an item, so a place in the result need not be the slot
    // number. A pending offer is not listed.
    for (const int32_t id : _unitSkillIds)
        if (SkillItem* item = table->Find(id)) out.push_back(item);
    return out;
}

SkillReleaseData* SkillModule::GetReleaseInfo(int32_t id, SkillSource source) const {
    const SkillTable* table = SkillData(source);
    SkillItem* item = table != nullptr ? table->Find(id) : nullptr;
    if (item == nullptr || item->Process() == nullptr) return nullptr;
    // Leads to the process's own data, not to a copy.
    return &item->Process()->GetReleaseData();
}

bool SkillModule::SkillInExecution(int32_t id, int32_t stage, bool) const {
    const SkillItem* item = GetSkillItem(id);
    if (item == nullptr || item->Process() == nullptr) return false;
    const SkillProcess& p = *item->Process();
    // A negative stage matches any stage. NoUse and End are the steps that count as not running.
    return (stage < 0 || stage == p.curStage) && p.curStep != SkillStep::NoUse && p.curStep != SkillStep::End;
}

std::vector<SkillModule::SkillLevelInfo> SkillModule::USLevels() const {
    std::vector<SkillLevelInfo> lines;
    const Unit* unit = GetUnit();
    const SkillTable* table = SkillData(SkillSource::Unit);
    if (unit == nullptr || table == nullptr) return lines;
    int32_t sum = 0;
    for (const auto& [id, item] : *table) {
        if (Passive(item)) continue;
        SkillLevelInfo line;
        line.Id = id;
        line.Lv = item != nullptr ? item->Level() : 0;
        sum += line.Lv;
        lines.push_back(line);
    }
    // The row goes by the unit's level; LimitLv caps the summed levels and SkillLevels caps the
    // lines by position.
    const SkillLevelBase* row = SkillLevelManager::Instance().GetItem(unit->Level());
    if (row == nullptr) {
        Debug::LogError("角色[" + std::to_string(unit->Level()) + "]级可学习技能等级数据错误");
        return lines;
    }
    // With LimitLv 4, caps 2, 2 and levels 1, 2, the sum 3 leaves room: the first line can go up,
    // the second is at its cap. At a sum of 4 no line is marked.
    if (sum < row->LimitLv) {
        const std::vector<int> caps = row->SkillLevels();
        for (size_t i = 0; i < lines.size() && i < caps.size(); ++i) lines[i].CanUp = lines[i].Lv < caps[i];
    }
    return lines;
}

// Must name each list that a state check raises; one left out would miss its refreshes when it
// alone has listeners.
bool SkillModule::SkillStateHeard() const {
    return !RefreshCd.empty() || !RefreshDuration.empty() || !RefreshRead.empty() || !RefreshBan.empty() ||
           !RefreshUse.empty();
}

// A skill's state check only raises these lists: a module nobody shows (a robot's, a headless
// battle's) skips the walk over its items.
void SkillModule::RefreshSkill() {
    if (!SkillStateHeard()) return;
    ForEachItem([](SkillItem* item) {
        if (item->Process() != nullptr) item->Process()->CheckSkillState(SkillUIState::All);
    });
}

void SkillModule::RefreshSkill(SkillSource source) {
    if (!SkillStateHeard()) return;
    const SkillTable* table = SkillData(source);
    if (table == nullptr) return;
    for (const auto& [id, item] : *table)
        if (item != nullptr && item->Process() != nullptr)
            item->Process()->CheckSkillState(SkillUIState::All);
}

// ---- [Replacement] -----------------------------------------------------------------------

bool SkillModule::ReplaceSkill(int32_t id, std::function<void()> dele) {
    // Only sends the request as input; tables and slots change in the other overload. On false the
    // callback is neither kept nor called.
    if (!_showReplace) return false;
    // The input record carries 16 bits: an id that does not fit would name another skill.
    if (!FitsInput(id) || !FitsInput(_replaceId)) {
        Debug::LogError("技能替换的技能编号超出输入范围: [" + std::to_string(id) + "][" +
                        std::to_string(_replaceId) + "]");
        return false;
    }
    // Stored before the input is sent, so it is in place however soon the answer comes. A second
    // request overwrites it.
    _replaceEnd = std::move(dele);
    SkillServices::Current().SetOtherParam(kReplaceInput, static_cast<uint16_t>(id),
                                           static_cast<uint16_t>(_replaceId));
    return true;
}

void SkillModule::ReplaceSkill(int32_t oldId, int32_t newId) {
    if (!_showReplace) return;
    // Only the pending offer can be taken. A mismatch changes nothing and leaves the offer open.
    if (newId != _replaceId) {
        Debug::LogError("技能替换的新技能[" + std::to_string(newId) + "]不是待替换的技能[" +
                        std::to_string(_replaceId) + "]，已忽略");
        return;
    }
    ++writes_;
    if (SkillTable* table = Table(SkillSource::Unit)) {
        Put(*table, newId, _replaceItem);
        if (_replaceItem != nullptr) _replaceItem->Attach();
    }
    const auto at = std::find(_unitSkillIds.begin(), _unitSkillIds.end(), oldId);
    // With slots 11, 12, 13 and offer 14, replacing 12 gives 11, 14, 13. If oldId is in no slot,
    // the slots stay as they are.
    if (at != _unitSkillIds.end()) *at = _replaceId;
    // Needs _showReplace still set, so the offer is closed only afterwards. This call puts 14 in
    // its slot and detaches 12.
    RefreshUnitSkill();
    RefreshSkill(SkillSource::Unit);
    // Held aside because Release spares _replaceItem, which must therefore be null by the time the
    // offer is released.
    SkillItem* offered = _replaceItem;
    _showReplace = false;
    _replaceItem = nullptr;
    // An offer chosen for no slot leaves the table again.
    Release(offered);
    if (_replaceEnd) {
        // Moved out and emptied before the call, so a callback that starts another replacement can
        // store its own without losing it.
        std::function<void()> end = std::move(_replaceEnd);
        _replaceEnd = nullptr;
        end();
    }
}

// ---- Hash --------------------------------------------------------------------------------

void SkillModule::HashTapped(StateHasher& h) const {
    h.Label("_role");
    h.Add(_role != nullptr ? _role->GetRoleIndex() : 0);
    h.Label("_publicCd");
    h.Add(_publicCd);
    h.Label("tables");
    // Only what writes_ counts may go into the kept walk. The role index and _publicCd are added
    // above, outside it, and so are read on each call.
    h.AddKept(keptHash_, writes_, [this](StateHasher& f) { HashTables(f); });
}

void SkillModule::HashTables(StateHasher& h) const {
    h.Label("_list");
    // Sizes go in ahead of the entries, so that lists 1 and 2, 3 hash differently from 1, 2 and 3.
    h.Add(static_cast<uint64_t>(_list.size()));
    for (const Source& s : _list) {
        h.Add(static_cast<int32_t>(s.source));
        h.Add(static_cast<uint64_t>(s.table.size()));
        for (const auto& [id, item] : s.table) {
            h.Add(id);
            // The registry index stands for the item, as a pointer would differ between clients; 0
            // is no item. The item's own state is hashed by SkillManager.
            h.Add(item != nullptr ? item->Handle().index : 0u);
        }
    }
    for (const std::vector<int32_t>* list : {&_unitSkillIds, &unitSkillIds}) {
        h.Label(list == &_unitSkillIds ? "_unitSkillIds" : "unitSkillIds");
        h.Add(static_cast<uint64_t>(list->size()));
        for (const int32_t id : *list) h.Add(id);
    }
    h.Label("_showReplace");
    h.Add(_showReplace);
    h.Label("_replaceId");
    h.Add(_replaceId);
    h.Label("_replaceItem");
    // The offer is outside the tables while pending, so it is added by itself.
    h.Add(_replaceItem != nullptr ? _replaceItem->Handle().index : 0u);
}

}  // namespace naval
