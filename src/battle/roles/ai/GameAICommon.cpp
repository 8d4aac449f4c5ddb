#include "battle/roles/ai/GameAICommon.h"

#include <algorithm>

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/ai/AIForms.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "battle/roles/ai/UnitAI.h"
#include "platform/engine/Debug.h"

namespace naval {

GameAICommon::GameAICommon() = default;

GameAICommon::~GameAICommon() {
    if (instance_ == this) OnDestroy();
}

size_t GameAICommon::CampSlot(WarRoleOwn own) {
    const auto i = static_cast<int32_t>(own);
    return i >= 0 && i < 3 ? static_cast<size_t>(i) : 2u;
}

void GameAICommon::AddSoldierAI(SoldierAI* ai, WarRoleOwn own) {
    if (instance_ == nullptr || ai == nullptr) return;
    instance_->allSoldierAIList[CampSlot(own)].push_back(ai);
}

void GameAICommon::RemoveSoldierAI(SoldierAI* ai, WarRoleOwn own) {
    if (instance_ == nullptr) return;
    std::vector<SoldierAI*>& list = instance_->allSoldierAIList[CampSlot(own)];
    list.erase(std::remove(list.begin(), list.end(), ai), list.end());
}

const std::vector<SoldierAI*>& GameAICommon::GetSoldierAIList(WarRoleOwn own) {
    static const std::vector<SoldierAI*> none;
    return instance_ != nullptr ? instance_->allSoldierAIList[CampSlot(own)] : none;
}

void GameAICommon::Awake() {
    if (instance_ != nullptr) return;
    instance_ = this;
    Debug::Log("GameAICommon Awake!");
    // The waits of every tree count lockstep steps.
    Global::SetFrameCounterHook([this](uint32_t step) { workspace_.SetFrame(step); });
    AIForms::Install();
    // Room for a full battle's soldiers, so that a wave's spawn does not grow the lists.
    constexpr std::size_t kSoldiersPerCamp = 64;
    for (std::vector<SoldierAI*>& list : allSoldierAIList) list.reserve(kSoldiersPerCamp);
    InitTreviq();
    InitData();
    LoadBT();
}

void GameAICommon::InitTreviq() {
    treviqSystem = TreviqSystem::Instance();
    if (treviqSystem == nullptr) {
        Debug::LogError("do not contain treviq system in the level!");
        return;
    }
    if (!treviqSystem->Init(workspace_)) Debug::LogError("treviq system init failed!");
    BindWorkspace(&workspace_);
}

void GameAICommon::InitData() {
    for (std::vector<SoldierAI*>& list : allSoldierAIList) list.clear();
}

bool GameAICommon::LoadBT() {
    btloadResult = LoadTree("GameBT");
    if (!btloadResult) Debug::LogError("Behavior tree data load failed! GameBT");
    // The roles' trees that can be shared are built here, once, instead of by the first agent of
    // a wave inside its spawn frame.
    for (const char* tree : {"SoldierBT2", "MonsterBT", "PlayerBT2", "TowerBT"})
        if (workspace_.Has(tree)) (void)workspace_.Load(tree);
    return btloadResult;
}

void GameAICommon::Update() {
    if (btloadResult) ExecTree();
}

void GameAICommon::OnDestroy() {
    if (instance_ != this) return;
    Global::SetFrameCounterHook(nullptr);
    AIForms::Uninstall();
    // Agents still in the lists belong to roles of this battle that go with it.
    InitData();
    instance_ = nullptr;
}

void GameAICommon::Hash(StateHasher& h) const {
    h.Scope("ai");
    for (size_t camp = 0; camp < allSoldierAIList.size(); ++camp) {
        h.Label("allSoldierAIList");
        h.Add(static_cast<uint64_t>(allSoldierAIList[camp].size()));
        for (const SoldierAI* ai : allSoldierAIList[camp])
            h.Add(ai != nullptr && ai->m_pWarRole != nullptr ? ai->m_pWarRole->GetRoleIndex() : 0);
    }
}

}  // namespace naval
