/*
 * Keeps one unit's list of buff pointers in step with the battle's manager, which owns the items.
 * A new item goes to the manager first and the pointer it returns is listed here; a dropped one is
 * unlisted here, then handed to the manager's Remove. Bulk stops and trigger checks go through
 * Walk, so an item may add or remove buffs of the same unit while it is being visited. Trigger
 * events clear bits of a waiting item's masks until none is left and it triggers. Only triggered
 * items count for HasBuff, the attribute sum and the unit's flags.
 */
#include "battle/attributes/buffs/BuffModule.h"

#include <algorithm>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffTriggerCheck.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"

namespace naval {

BuffModule::BuffModule(Unit* owner) : owner_(owner) {}

// After ForgetAll the list is empty, so a battle cleared before its units die leaves nothing to
// remove here.
BuffModule::~BuffModule() {
    BuffManager& manager = BuffManager::Instance();
    for (BuffItem* item : buffs_) {
        if (item == nullptr) continue;
        item->Owner = nullptr;  // the unit goes with this module: its other parts may be gone already
        manager.Remove(item);
    }
}

// Visits every item present when the walk reaches its place, items added meanwhile included;
// removals leave holes until the outermost walk ends, so nothing is passed over.
template <class F>
void BuffModule::Walk(F&& f) {
    BuffManager& manager = BuffManager::Instance();
    manager.BeginWalk();
    // An index and a fresh size() each round survive a push_back from inside f, which may
    // reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < buffs_.size(); ++i)
        if (BuffItem* item = buffs_[i]) f(*item);
    manager.EndWalk();
    // The walk count belongs to the manager and is shared by all units, so a walk still open on
    // another unit also postpones this erase. The empty slots then stay until a later walk here
    // ends as the last one, so every reader of the list has to skip null.
    if (!manager.Walking()) std::erase(buffs_, nullptr);
}

// Drops the pointer only; callers still have to pass the item to the manager's Remove. An item
// that is not listed is ignored.
void BuffModule::Unlist(BuffItem* item) {
    const auto it = std::find(buffs_.begin(), buffs_.end(), item);
    if (it == buffs_.end()) return;
    if (BuffManager::Instance().Walking())
        *it = nullptr;  // the walk in progress keeps its places
    else
        buffs_.erase(it);
}

void BuffModule::DropAll() {
    BuffManager& manager = BuffManager::Instance();
    // The loop needs a copy, because Unlist erases from buffs_ when no walk is on and would shift
    // the elements under it.
    const std::vector<BuffItem*> items = Items();
    for (BuffItem* item : items) {
        Unlist(item);
        manager.Remove(item);
    }
    owner_->BuffChange.Raise();
}

std::vector<BuffItem*> BuffModule::Items() const {
    std::vector<BuffItem*> out;
    for (BuffItem* item : buffs_)
        if (item != nullptr) out.push_back(item);
    return out;
}

size_t BuffModule::Count() const {
    return static_cast<size_t>(
        std::count_if(buffs_.begin(), buffs_.end(), [](auto* i) { return i != nullptr; }));
}

namespace {
// The census counts a new item under each effect kind of its record.
void NoteAdded(const BuffItem& item) {
    if (BattleCensus::Current() == nullptr) return;
    // Storage kept between calls: buffs are added many times a second.
    thread_local std::vector<int32_t> kinds;
    // The vector still holds the kinds of the previous call on this thread. A record with two
    // details of one kind puts that kind in twice.
    kinds.clear();
    if (item.BuffBase != nullptr)
        for (const auto& detail : item.BuffBase->data)
            if (detail) kinds.push_back(static_cast<int32_t>(detail->type));
    BattleCensus::NoteBuff(kinds);
}
}  // namespace

BuffModule::AddResult BuffModule::AddBuff(int32_t buffID) {
    if (buffID <= 0) return AddResult::Ignored;
    AddRequested.Raise(buffID);
    // GetBuff also finds items still waiting for their trigger, so adding such a buff again stacks
    // onto it instead of listing a second item of the id.
    if (BuffItem* existing = GetBuff(buffID)) {
        Stack(*existing);
        owner_->BuffChange.Raise();
        return AddResult::Stacked;
    }
    auto item = std::make_unique<BuffItem>(buffID, owner_);
    // The local pointer still owns the item, so it is destroyed on return: nothing is listed and
    // BuffChange stays silent, though AddRequested has already gone out.
    if (!item->HasRecord()) return AddResult::UnknownBuff;  // the item has logged the id
    NoteAdded(*item);
    buffs_.push_back(BuffManager::Instance().Add(std::move(item)));
    owner_->BuffChange.Raise();
    return AddResult::Added;
}

// A Number below 2 means one stack, so a repeat only resets the item. From 2 up, a repeat adds a
// stack and starts the time data anew while CanReSet() is false, for example count 1 becomes 2.
// When CanReSet() is true, Stack makes no further change, yet AddBuff still reports Stacked.
void BuffModule::Stack(BuffItem& item) {
    const TAction::Buff* b = item.BuffBase;
    if (b == nullptr) return;
    if (b->Number < 2) {
        item.ReSet(false);
    } else if (!item.CanReSet()) {
        item.count += 1;
        item.InitTimeData();
    }
}

void BuffModule::AddBuff(std::unique_ptr<BuffItem> buff) {
    if (!buff) return;
    buff->Owner = owner_;
    buff->Init();
    NoteAdded(*buff);
    // The old item leaves before the new one is listed, so the id is never held twice. The
    // replacement goes to the end of the list, not to the old item's place.
    if (BuffItem* old = GetBuff(buff->ID)) {
        Unlist(old);
        BuffManager::Instance().Remove(old);
    }
    buffs_.push_back(BuffManager::Instance().Add(std::move(buff)));
    owner_->BuffChange.Raise();
}

// BuffChange goes out even when the unit holds no such buff. RemoveBuff does the same, while
// StopAllBuff stays silent on an empty list.
void BuffModule::StopBuff(int32_t buffId) {
    if (BuffItem* item = GetBuff(buffId)) item->ToStopBuff(false);
    owner_->BuffChange.Raise();
}

// Unlike StopBuff, this never calls ToStopBuff: the item is dropped without being ended.
void BuffModule::RemoveBuff(int32_t buffID) {
    if (BuffItem* item = GetBuff(buffID)) {
        Unlist(item);
        BuffManager::Instance().Remove(item);
    }
    owner_->BuffChange.Raise();
}

void BuffModule::StopAllBuff() {
    if (Count() == 0) return;
    Walk([](BuffItem& item) { item.ToStopBuff(false); });
    owner_->BuffChange.Raise();
}

void BuffModule::FilterBuff(int32_t skillID) {
    Walk([skillID](BuffItem& item) {
        if (item.SkillID == skillID) item.ToStopBuff(false);
    });
}

BuffItem* BuffModule::GetBuff(int32_t buffID) const {
    for (BuffItem* item : buffs_)
        if (item != nullptr && item->ID == buffID) return item;
    return nullptr;
}

// The first item of the id decides. One that still waits for its trigger gives false here although
// GetBuff returns it.
bool BuffModule::HasBuff(int32_t buffID) const {
    for (BuffItem* item : buffs_)
        if (item != nullptr && item->ID == buffID) return item->isTrigger;
    return false;
}

const TAction::Buff* BuffModule::GetBuffRecord(int32_t buffID) const {
    const BuffItem* item = GetBuff(buffID);
    return item != nullptr ? item->BuffBase : nullptr;
}

void BuffModule::GetBuffAttribs(AttributeInfo& info) const {
    for (const BuffItem* item : buffs_)
        if (item != nullptr && item->isTrigger && item->Attrib != nullptr) info.AddValues(*item->Attrib);
}

// Builds the flags anew on each call, so a flag falls once no triggered item carries it. Flags are
// ORed, except CanMove, which starts at 1 and is ANDed: items with 1, 0 and 1 give 0, and the unit
// is held.
void BuffModule::CheckBuffState() {
    Unit& u = *owner_;
    std::vector<int32_t> noBan;
    int32_t dizzy = 0, weapon = 0, ban = 0, immHurt = 0, immControl = 0, immWeapon = 0, immSkill = 0;
    int32_t invincible = 0, chain = 0, focus = 0, devour = 0, devoured = 0, canMove = 1;
    for (const BuffItem* item : buffs_) {
        if (item == nullptr || !item->isTrigger) continue;
        const Buff2UnitState& s = item->State;
        dizzy |= s.Dizzy;
        weapon |= s.WeaponAtk;
        ban |= s.BanSkill;
        immHurt |= s.ImmuneHurt;
        immControl |= s.ImmuneControl;
        immWeapon |= s.ImmuneWeapon;
        immSkill |= s.ImmuneSkill;
        invincible |= s.Invincible;
        chain |= s.ChainShot;
        focus |= s.FocusFire;
        devour |= s.DevourGhost;
        devoured |= s.DevourGhosted;
        canMove &= s.CanMove;
        // Union in first-seen order: lists 7, 9 and 9, 4 give 7, 9, 4.
        for (const int32_t id : s.NoBanSkills)
            if (std::find(noBan.begin(), noBan.end(), id) == noBan.end()) noBan.push_back(id);
    }
    u.NoBanSkills = std::move(noBan);
    u.Dizzy = dizzy != 0;
    u.WeaponStopOnBuff = weapon != 0;
    u.CanMove = canMove == 1;
    const bool wasBanned = u.BanSkill;
    u.BanSkill = ban != 0;
    // Runs on each call while the ban lasts and once more on the call that lifts it. NoBanSkills
    // and BanSkill already hold their new values by then.
    if (wasBanned || u.BanSkill) u.BanSkillState();
    u.SetImmuneHurt(immHurt != 0);
    u.SetImmuneControl(immControl != 0);
    u.SetImmuneWeapon(immWeapon != 0);
    u.SetImmuneSkill(immSkill != 0);
    // A fountain is invincible by nature, whatever its buffs say.
    const bool nowInvincible = invincible != 0 || u.SubType() == UnitSubType::Fountain;
    if (nowInvincible != u.Invincible) {
        u.Invincible = nowInvincible;
        u.InvincibleState(nowInvincible);
    }
    const bool hadChain = u.ChainShot;
    u.ChainShot = chain != 0;
    // Only the change from chained to free resets the model id, and a unit may have no war role.
    if (hadChain && !u.ChainShot && u.WarRole() != nullptr) u.WarRole()->ResetModleID();
    u.FocusFire = focus != 0;
    u.DevourGhost = devour != 0;
    u.DevourGhosted = devoured != 0;
}

// An item may wait for several events, one bit each. With status 3, event 1 leaves 2 and the item
// keeps waiting; event 2 then leaves 0 and triggers it. Items already triggered, or not waiting
// for this event, are passed over.
void BuffModule::ProcessCheckBuff(int32_t mainCondition, const BuffCheckInfo* info) {
    const int32_t t = mainCondition;
    Walk([&](BuffItem& item) {
        if (item.isTrigger || (item.CurMainConditionStatus & t) == 0) return;
        const TAction::Buff* b = item.BuffBase;
        const TAction::BuffTrigger* trigger = nullptr;
        if (b != nullptr)
            for (const auto& tr : b->triggerData)
                if (tr && static_cast<int32_t>(tr->type) == t) trigger = tr.get();
        bool fired = true;
        if (trigger != nullptr && !trigger->subCondition.empty()) {
            int32_t& outstanding = item.CurSubConditionStatus[t];
            for (const auto& sub : trigger->subCondition) {
                if (sub == nullptr) continue;
                // Every test runs (a chance draws whatever the others gave).
                if (BuffTriggerCheck::Passes(*sub, info, owner_))
                    outstanding &= ~static_cast<int32_t>(sub->type);
            }
            // Any bit left means the event does not count. With 33 outstanding, passing only sub
            // condition 32 leaves 1, so the main bit stays set and the item waits for another such
            // event.
            if (outstanding != 0) {
                item.ResetSubConditionStatus(t);
                item.SetCheckInfo(nullptr);
                fired = false;
            }
        }
        if (!fired) return;
        item.CurMainConditionStatus &= ~t;
        item.SetCheckInfo(info);
        if (item.CurMainConditionStatus == 0 && !item.isTrigger) {
            // Set before the effect starts, so that a trigger event raised from within it skips
            // this item instead of starting it twice.
            item.isTrigger = true;
            item.ProcessBuff_New();
        }
    });
}

void BuffModule::Hash(StateHasher& h) const {
    h.Label("Count");
    // No buff at all (most units): one count, the loop's walk out of line, so that no register
    // is saved for it.
    if (buffs_.empty()) {
        // A list holding nothing but empty slots takes the other route and also adds a count of 0,
        // so both hash alike.
        h.Add(uint64_t{0});
        return;
    }
    HashItems(h);
}

void BuffModule::HashItems(StateHasher& h) const {
    h.Add(static_cast<uint64_t>(Count()));
    size_t i = 0;
    for (const BuffItem* item : buffs_) {
        if (item == nullptr) continue;
        // The number counts live items, not slots, so a list with a hole in the middle hashes like
        // the same list closed up.
        const StateHasher::Named part(h, "buff", i++);
        item->Hash(h);
    }
}

}  // namespace naval
