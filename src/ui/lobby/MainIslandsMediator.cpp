/*
 * Keeps the islands window in step with the role record and the build mode, and answers whether a
 * building can be upgraded and how far. Registration hooks the mode event, the two buttons and the
 * role signal, then replays an already known role through the same signals; removal undoes those
 * hooks. The upgrade queries read the injected role record and the config tables on each call and
 * store no result, so they depend on the record being current and not on the window having been
 * redrawn.
 */
#include "ui/lobby/MainIslandsMediator.h"

#include <algorithm>

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "foundation/tables/Building.h"
#include "foundation/tables/BuildingUpgrade.h"
#include "lobby/commands/RoleInformation.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/lobby/LoginWindowView.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/NoticeView.h"

namespace naval {

namespace {

std::string Id(int buildId) {
    return std::to_string(buildId);
}

}  // namespace

void MainIslandsMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(roleInformation)(changeRoleInfoSignal)(changeCoinSignal)(drunkeryInitSignal);
}

void MainIslandsMediator::OnRegister() {
    if (ModelButtonControl* control = ModelButtonControl::Instance()) {
        control->SetMainUI(this);
        modeListener_ = control->ModeChangeEvent.AddListener([this](BuildMode m) { ModeChange(m); });
        // Takes over the mode the control is in already, so the right panel shows without waiting
        // for a change event.
        if (view != nullptr) view->ToggleMode(control->Mode());
    } else if (view != nullptr) {
        view->ToggleMode(BuildMode::Normal);
    }
    if (view != nullptr) {
        if (view->ReturnBtn != nullptr)
            UIButtonTrigger::Get(view->ReturnBtn)->onClick = [this](GameObject*) { OnReturn(); };
        if (view->NoticeBtn != nullptr)
            UIButtonTrigger::Get(view->NoticeBtn)->onClick = [this](GameObject*) { OnNotice(); };
    }
    // Has to be in place before the dispatch at the end of this method, which is what fills in the
    // name, level and experience of a role already known.
    if (changeRoleInfoSignal != nullptr)
        roleListener_ =
            changeRoleInfoSignal->AddListener([this](const lobby::RoleInfo& info) { SetPlayerInfo(info); });
    if (roleInformation == nullptr || !roleInformation->HasRole()) return;
    // Back in the harbour with a role known: the login chain will not run again.
    const lobby::RoleInfo info = roleInformation->info;
    // The role was copied above, so a listener that writes to the record during one dispatch does
    // not alter what the next one sends.
    if (changeCoinSignal != nullptr) changeCoinSignal->Dispatch(info.coin());
    if (changeRoleInfoSignal != nullptr) changeRoleInfoSignal->Dispatch(info);
    if (UIManager* windows = UIManager::Instance(); windows != nullptr && windows->IsLoad("LoginWindow"))
        windows->CloseWindow<LoginWindowView>();
    if (drunkeryInitSignal != nullptr) drunkeryInitSignal->Dispatch();
}

// Mirrors OnRegister. The listeners and button handlers capture this, so one left attached would
// let a later event call into a mediator that has been removed.
void MainIslandsMediator::OnRemove() {
    if (ModelButtonControl* control = ModelButtonControl::Instance()) {
        control->SetMainUI(nullptr);
        control->ModeChangeEvent.RemoveListener(modeListener_);
    }
    if (view != nullptr) {
        if (view->ReturnBtn != nullptr) UIButtonTrigger::Get(view->ReturnBtn)->onClick = nullptr;
        if (view->NoticeBtn != nullptr) UIButtonTrigger::Get(view->NoticeBtn)->onClick = nullptr;
    }
    if (changeRoleInfoSignal != nullptr) changeRoleInfoSignal->RemoveListener(roleListener_);
}

void MainIslandsMediator::ModeChange(BuildMode mode) {
    if (view != nullptr) view->ToggleMode(mode);
}

// Leaves the view alone: it follows through the ModeChange listener once the control raises its
// event.
void MainIslandsMediator::OnReturn() {
    if (ModelButtonControl* control = ModelButtonControl::Instance()) control->ToggleMode(BuildMode::Normal);
}

void MainIslandsMediator::OnNotice() {
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<NoticeView>();
}

// The maximum is tested before dividing, so 0 or a negative maximum gives a full bar instead of
// infinity or NaN. 30 of 120 gives 0.25, 500 of 120 is clamped to 1 and -5 of 120 to 0.
float MainIslandsMediator::ExpFill(int exp, int maxExp) {
    if (maxExp <= 0) return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(maxExp), 0.0f, 1.0f);
}

void MainIslandsMediator::SetPlayerInfo(const lobby::RoleInfo& info) {
    if (view == nullptr) return;
    if (view->UserName != nullptr) view->UserName->SetText(info.rolename());
    if (view->UserLv != nullptr) view->UserLv->SetText(std::to_string(info.rolelevel()));
    if (view->UserExp != nullptr) view->UserExp->SetValue(ExpFill(info.roleexp(), info.levelmaxexp()));
}

// Searches in list order, so the first match wins if an id occurs twice. The result points into
// info and must not be kept beyond that record or a change to its building list.
const lobby::IslandBuilding* MainIslandsMediator::FindBuilding(const lobby::RoleInfo& info, int buildId) {
    for (const lobby::IslandBuilding& b : info.building())
        if (b.id() == buildId) return &b;
    return nullptr;
}

// Tests the config row, the role, the unlock level and the role's own building in that order. row
// is written before the first test, so it can be set although the result is null. A non-null
// result also means that roleInformation is present and has a role, which CheckUpgrade relies on.
const lobby::IslandBuilding* MainIslandsMediator::CheckBuilding(int buildId, const Building** row) const {
    *row = BuildingManager::Instance().GetItem(buildId);
    if (*row == nullptr) {
        Debug::Log("建筑[" + Id(buildId) + "]配置信息为空");
        return nullptr;
    }
    if (roleInformation == nullptr || !roleInformation->HasRole()) {
        Debug::Log("玩家信息为空");
        return nullptr;
    }
    // A role exactly at UnlockLevel passes: a building that unlocks at 5 is refused at level 4 and
    // open at level 5.
    if (roleInformation->info.rolelevel() < (*row)->UnlockLevel) {
        Debug::Log("建筑[" + Id(buildId) + "]未达到解锁等级");
        return nullptr;
    }
    const lobby::IslandBuilding* building = FindBuilding(roleInformation->info, buildId);
    if (building == nullptr) Debug::Log("建筑[" + Id(buildId) + "]数据信息为空");
    return building;
}

bool MainIslandsMediator::CheckUpgrade(int buildId) const {
    const Building* row = nullptr;
    const lobby::IslandBuilding* building = CheckBuilding(buildId, &row);
    if (building == nullptr) return false;
    // The price of an upgrade stands in the row of the level it leads to: from level 1 the row for
    // level 2 is read. No such row means there is nothing to upgrade to.
    const BuildingUpgrade* next =
        BuildingUpgradeManager::Instance().GetItem(building->id(), building->level() + 1);
    if (next == nullptr) {
        Debug::Log("建筑[" + Id(buildId) + "]升级配置信息为空");
        return false;
    }
    // Holding exactly the price is enough.
    if (roleInformation->info.coin() < next->Consume) {
        Debug::Log("建筑[" + Id(buildId) + "]升级消耗不足");
        return false;
    }
    return true;
}

BuildLv MainIslandsMediator::GetBuildLv(int buildId) const {
    const Building* row = nullptr;
    const lobby::IslandBuilding* building = CheckBuilding(buildId, &row);
    if (building == nullptr) return {};
    // Climbs until a row is missing: from level 1 with rows up to 5, ToLv ends at 5 because there
    // is no row for 6. A gap in the rows would end the climb early.
    BuildLv lv{building->level(), building->level()};
    while (BuildingUpgradeManager::Instance().GetItem(building->id(), lv.ToLv + 1) != nullptr) ++lv.ToLv;
    // The loop ends on a missing row, so this is logged for each building that passes
    // CheckBuilding, even one with levels still ahead of it.
    Debug::Log("建筑[" + Id(buildId) + "]升级配置信息为空");
    return lv;
}

}  // namespace naval
