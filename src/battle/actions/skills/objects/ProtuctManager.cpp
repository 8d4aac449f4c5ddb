/*
 * Keeps skill objects in a list that shrinks at only two points, the end of FixedUpdate and Clear.
 * Stopping an object elsewhere leaves its entry in place, so indexes stay valid while a pass runs.
 * Objects stepped in one pass share a target snapshot, which is invalidated after each one that
 * may have changed units. The Protuct helpers take an object's strike attributes from the pool and
 * hash the state common to all objects.
 */
#include "battle/actions/skills/objects/ProtuctManager.h"

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/objects/Protuct.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/StateHasher.h"

namespace naval {

void Protuct::HashBase(StateHasher& h) const {
    h.Add(owner.roleIndex);
    h.Add(owner.serial);
    h.Add(canStop);
    h.Add(use);
}

bool Protuct::TakeSkillAttributes(Unit* ownerUnit, int32_t skill) {
    AttributePool& pool = AttributePool::Instance();
    IUnitRole* role = ownerUnit != nullptr ? ownerUnit->WarRole() : nullptr;
    SkillItem* item =
        role != nullptr && role->Skill() != nullptr ? role->Skill()->GetSkillItem(skill) : nullptr;
    // The skill id, stage and level are left untouched here, yet a set is still taken from the
    // pool, so both outcomes leave one to give back.
    if (item == nullptr) {
        attribute = pool.GetAttrib(nullptr);
        return false;
    }
    const std::vector<const AttributeInfo*>* sets = item->Attrib();
    attribute = pool.GetAttrib(sets != nullptr && !sets->empty() ? sets->front() : nullptr);
    skillId = skill;
    skillStage = 0;
    skillLevel = item->Level();
    return true;
}

ProtuctManager::ProtuctManager() = default;

ProtuctManager::~ProtuctManager() {
    Clear();
}

Protuct* ProtuctManager::Add(std::unique_ptr<Protuct> item) {
    if (!item) return nullptr;
    for (const auto& p : protuctList)
        if (p == item) return p.get();
    protuctList.push_back(std::move(item));
    return protuctList.back().get();
}

void ProtuctManager::FixedUpdate() {
    // The length is read anew each time: an object made during the pass is stepped in it too.
    // Units moved since the last pass; within it only an object's own work changes them.
    targets_.Invalidate();
    // Indexing survives an Add that grows the vector during the pass, and p stays valid because
    // only its unique_ptr moves, not the object.
    for (size_t i = 0; i < protuctList.size(); ++i) {
        Protuct* p = protuctList[i].get();
        if (p == nullptr || !p->Use()) continue;
        p->FixedUpdate();
        if (!p->LeftUnitsAlone()) targets_.Invalidate();
    }
    targets_.Invalidate();
    // Walks backwards so that an erase shifts only entries already checked; the survivors keep
    // their order.
    for (size_t i = protuctList.size(); i-- > 0;)
        if (protuctList[i] == nullptr || !protuctList[i]->Use())
            protuctList.erase(protuctList.begin() + static_cast<std::ptrdiff_t>(i));
}

void ProtuctManager::Stop(const Unit* unit) {
    if (unit == nullptr) return;
    for (size_t i = 0; i < protuctList.size(); ++i) {
        Protuct* p = protuctList[i].get();
        if (p != nullptr && p->OwnedBy(unit) && p->CanStop() && p->Use()) p->ToStop();
    }
}

void ProtuctManager::Clear() {
    for (size_t i = protuctList.size(); i-- > 0;) {
        // Finished objects still in the list get ToStop too, which relies on it being repeatable.
        if (protuctList[i]) protuctList[i]->ToStop();
        protuctList[i].reset();
    }
    protuctList.clear();
}

void ProtuctManager::Hash(StateHasher& h) const {
    h.Label("ProtuctManager");
    h.Add(static_cast<uint64_t>(protuctList.size()));
    for (const auto& p : protuctList) p->Hash(h);
}

}  // namespace naval
