/*
 * Rolls for drops, draws their buffs and recycles box objects between a live list and a hidden
 * pool. ShowBox is the way in: it rolls, takes a box, draws a buff and places the box; LogicUpdate
 * then runs the live boxes until RemoveBoxItem moves them to the pool. The drop roll and the buff
 * draw use separate channels of LockStepTools, and their number and order must match on every
 * client. The lists hold plain pointers, so a destroyed box has to leave them through Forget.
 */
#include "battle/objects/monsters/DropBoxManager.h"

#include <algorithm>
#include <memory>

#include "battle/common/LockStepTools.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/monsters/DropBoxItem.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

std::unique_ptr<DropBoxManager> g_instance;
// Outlives the instance: Clear resets only g_instance, so the next battle's manager uses the same
// source.
std::function<Transform*()> g_parent;
constexpr int kNoviceGuideLevel = 2;

}  // namespace

void DropBoxManager::SetParentSource(std::function<Transform*()> source) {
    g_parent = std::move(source);
}

DropBoxManager& DropBoxManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<DropBoxManager>();
    return *g_instance;
}

// Creates nothing, unlike Instance: null before the first use and again after Clear.
DropBoxManager* DropBoxManager::CurrentInstance() {
    return g_instance.get();
}

void DropBoxManager::Clear() {
    if (g_instance) g_instance->ClearItem();
    g_instance.reset();
}

DropBoxManager::DropBoxManager() : _buffConfig(DropBoxBuffManager::Instance().GetAllItem()) {}

void DropBoxManager::ShowBox(Vector2d pos, UnitMainType attacked, UnitMainType attacker) {
    if (Disable || !Drop(attacked, attacker)) return;
    DropBoxItem* box = GetBoxItem();
    // Drawn whether or not a box could be made: every client draws the same numbers.
    const int32_t buff = DropBuffId();
    if (box == nullptr) return;
    box->SetInfo(pos, buff);
    // Listed only if SetInfo left it active, and only once: a second entry would update the box
    // twice per step.
    if (box->gameObject()->activeSelf() && std::find(_list.begin(), _list.end(), box) == _list.end())
        _list.push_back(box);
}

bool DropBoxManager::Drop(UnitMainType attacked, UnitMainType) {
    // Returns ahead of the switch, so no random number is used up on this level.
    if (Constant::WarlevelId == kNoviceGuideLevel) return false;
    switch (attacked) {
        case UnitMainType::Wild:
        case UnitMainType::Soldier:
            return LockStepTools::RandomNum_Int(0, 100, kDropChannel) < _dropProbability;
        case UnitMainType::Hero:
            return true;
        default:
            return false;
    }
}

DropBoxItem* DropBoxManager::GetBoxItem() {
    if (!_disUselist.empty()) {
        // The box hidden longest goes first; the pool's order is part of the hash, so clients must
        // reuse the same box.
        DropBoxItem* box = _disUselist.front();
        _disUselist.erase(_disUselist.begin());
        return box;
    }
    GameObject* templ = CommonFunc::LoadResources(kTemplate);
    if (templ == nullptr) {
        Debug::LogError(std::string("drop box template \"") + kTemplate + "\" is missing: no box is shown");
        return nullptr;
    }
    GameObject* go = Template::Instantiate(templ, g_parent ? g_parent() : nullptr);
    go->transform()->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
    go->transform()->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    go->SetName("DropBox_" + std::to_string(index));
    DropBoxItem* box = go->GetComponent<DropBoxItem>();
    if (box == nullptr) box = go->AddComponent<DropBoxItem>();
    box->serial = index;
    ++index;
    box->box = CommonFunc::GetScenodeByName(go, "Box");
    box->stayEff = CommonFunc::GetScenodeByName(go, "StayEff");
    return box;
}

int32_t DropBoxManager::DropBuffId() {
    if (_buffConfig.empty()) {
        _buffConfig = DropBoxBuffManager::Instance().GetAllItem();
        if (_buffConfig.empty()) return 0;
    }
    // Built once: ranMax is both the running sum and the sign that the intervals exist. Weights
    // 10, 0, 30, 20, 15 give [0,10), [10,10), [10,40), [40,60), [60,75) and ranMax 75.
    if (ranMax < 1) {
        for (DropBoxBuff& row : _buffConfig) {
            row.Min = ranMax;
            ranMax += row.Weight;
            row.Max = ranMax;
        }
    }
    const int32_t r = LockStepTools::RandomNum_Int(0, ranMax, kBuffChannel);
    int32_t id = 0;
    for (const DropBoxBuff& row : _buffConfig)
        if (row.Min <= r && r < row.Max) id = row.ID;
    return id;
}

void DropBoxManager::RemoveBoxItem(DropBoxItem* box) {
    std::erase(_list, box);
    // A box pooled twice would be handed out for two drops at once.
    if (std::find(_disUselist.begin(), _disUselist.end(), box) == _disUselist.end())
        _disUselist.push_back(box);
}

void DropBoxManager::LogicUpdate() {
    // The pick-up shows run on the combat-time timers, which come before this step's box updates.
    // Over a copy: a check can take a box off the list. Taken out while in use, so that a nested
    // update would only use a list of its own.
    std::vector<DropBoxItem*> live = std::move(_checked);
    live.assign(_list.begin(), _list.end());
    for (DropBoxItem* box : live)
        if (box != nullptr) box->CheckPickUpEnd();
    _checked = std::move(live);
    // By position: a box that hides leaves the list at once, and the one behind it waits a step.
    for (size_t i = 0; i < _list.size(); ++i)
        if (DropBoxItem* box = _list[i]) box->LogicUpdate();
}

void DropBoxManager::ClearItem() {
    // Lets go of the pointers only: the box objects are not destroyed here, and index and ranMax
    // keep their values.
    _list.clear();
    _disUselist.clear();
}

void DropBoxManager::Forget(DropBoxItem* box) {
    std::erase(_list, box);
    std::erase(_disUselist, box);
}

void DropBoxManager::Hash(StateHasher& h) const {
    h.Label("ranMax");
    h.Add(ranMax);
    h.Label("index");
    h.Add(index);
    h.Label("pool");
    h.Add(static_cast<uint64_t>(_disUselist.size()));
    // The serial stands for the box, since pointer values differ between runs.
    for (const DropBoxItem* box : _disUselist) h.Add(box->serial);
    h.Label("live");
    h.Add(static_cast<uint64_t>(_list.size()));
    for (const DropBoxItem* box : _list) box->Hash(h);
}

}  // namespace naval
