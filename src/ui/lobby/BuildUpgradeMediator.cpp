/*
 * Runs the upgrade window for the building whose id is in buildId_. Registration starts the
 * camera's flight, hides the overlays, subscribes to replies, fills the texts and wires the
 * buttons. OnUp sends a request and the watch holds back another while it waits; a matching reply
 * runs Success and then closes. Close starts the way back for the scene. The id and Success are
 * static, so the id must be set before registration, and Close clears Success for the next window.
 */
#include "ui/lobby/BuildUpgradeMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "foundation/tables/Building.h"
#include "foundation/tables/BuildingUpgrade.h"
#include "lobby/commands/RoleInformation.h"
#include "lobby/net/CommandBuilder.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Text.h"
#include "ui/lobby/BuildUpgradeView.h"
#include "ui/lobby/IslandsState.h"
#include "ui/lobby/MainIslandsMediator.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUIControl.h"

namespace naval {

namespace {

void ShowOverlays(bool show) {
    if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) overlays->ChangeUIState(show);
}

// An empty function removes the click handler, which is how OnRemove unwires the buttons.
void OnClickOf(GameObject* go, std::function<void()> fn) {
    if (go == nullptr) return;
    if (fn)
        UIButtonTrigger::Get(go)->onClick = [fn = std::move(fn)](GameObject*) { fn(); };
    else
        UIButtonTrigger::Get(go)->onClick = nullptr;
}

}  // namespace

void BuildUpgradeMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(buildUpgradeRequestSignal)(buildUpgradeResponseSignal)(roleInformation)(lobbyErrorSignal);
}

void BuildUpgradeMediator::OnRegister() {
    if (IslandsState* islands = IslandsState::Instance()) islands->ToMoveCamera(true);
    ModelButtonControl::ToggleCheckIfPresent(false, 5);
    // The overlays would slide over the screen's bars while the camera flies; they come back
    // when it has flown back.
    ShowOverlays(false);
    if (buildUpgradeResponseSignal != nullptr)
        response_ =
            buildUpgradeResponseSignal->AddListener([this](const IResponseBase& r) { UpgradeResponse(r); });
    watch_.Attach(this, lobbyErrorSignal);
    SetBuildInfo();
    if (view == nullptr) return;
    OnClickOf(view->CloseBtn, [this] { OnClose(); });
    OnClickOf(view->Mask, [this] { OnClose(); });
    OnClickOf(view->UpBtn, [this] { OnUp(); });
}

void BuildUpgradeMediator::OnRemove() {
    if (buildUpgradeResponseSignal != nullptr) buildUpgradeResponseSignal->RemoveListener(response_);
    watch_.Detach();
    // The button that set it may go with the scene while this window goes too.
    Success = nullptr;
    if (view == nullptr) return;
    // The handlers capture this mediator, so they must not stay on the buttons after it is
    // removed.
    OnClickOf(view->CloseBtn, nullptr);
    OnClickOf(view->Mask, nullptr);
    OnClickOf(view->UpBtn, nullptr);
}

void BuildUpgradeMediator::OnUp() {
    if (_isMax) {
        Close();
        return;
    }
    // One request until its reply (or its failure): a second press would pay twice.
    if (watch_.waiting() || buildUpgradeRequestSignal == nullptr) return;
    lobby::BuildUpgradeReq req;
    req.set_buildid(buildId_);
    // Waiting begins before the dispatch, so a reply that arrived during the dispatch would end a
    // wait already begun.
    watch_.Begin(CommandBuilder::MessageId(req));
    buildUpgradeRequestSignal->Dispatch(IRequestBase(req));
}

void BuildUpgradeMediator::OnClose() {
    Close();
}

void BuildUpgradeMediator::Close() {
    // The buttons and a reply can all lead here; the flag keeps a second call from starting the
    // way back twice.
    if (closed_) return;
    closed_ = true;
    Success = nullptr;
    watch_.End();
    if (view != nullptr) view->CloseWindow();
    if (IslandsState* islands = IslandsState::Instance()) {
        // With the islands present only the flight back is started here, and clicks and overlays
        // wait for its end. Without them there is no flight to wait for, so the other branch
        // restores both at once.
        islands->ToMoveCamera(false);
    } else {
        ModelButtonControl::ToggleCheckIfPresent(true, 0);
        ShowOverlays(true);
    }
}

void BuildUpgradeMediator::UpgradeResponse(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::BuildUpgradeRes>();
    // The listener gets the general reply type, so a reply of another kind is dropped here.
    if (res == nullptr) return;
    // A reply for another building (a request of an earlier window) is not this window's.
    if (res->buildid() != buildId_) {
        Debug::Log("建筑[" + std::to_string(res->buildid()) + "]升级回复不属于此窗口");
        return;
    }
    watch_.End();
    // Success must run before Close, which clears it.
    if (Success) Success();
    Debug::Log("建筑[" + std::to_string(res->buildid()) + "]升级成功");
    Close();
}

void BuildUpgradeMediator::SetBuildInfo() {
    if (roleInformation == nullptr || !roleInformation->HasRole() || view == nullptr) return;
    const lobby::IslandBuilding* building =
        MainIslandsMediator::FindBuilding(roleInformation->info, buildId_);
    const Building* row = BuildingManager::Instance().GetItem(buildId_);
    if (building == nullptr || row == nullptr) return;
    if (view->Title != nullptr)
        view->Title->SetText("<color=#fadd41ff>Lv " + std::to_string(building->level()) +
                             "</color>   <size=48><color=#ffffffff>" + row->Name + "</color></size>");
    // The cost and description belong to the level being bought: a building at level 1 reads the
    // row for level 2. No such row means the top level, so the button only closes and these two
    // labels keep their text.
    const BuildingUpgrade* next = BuildingUpgradeManager::Instance().GetItem(buildId_, building->level() + 1);
    if (next == nullptr) {
        _isMax = true;
        return;
    }
    if (view->GoldNum != nullptr) view->GoldNum->SetText(std::to_string(next->Consume));
    if (view->UpInfo != nullptr) view->UpInfo->SetText(next->Desc);
}

}  // namespace naval
