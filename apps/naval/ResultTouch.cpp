/*
 * Touches the battle's result window from code: it looks up the window's mediator, logs the reward
 * on show, then hands the touch to that mediator.
 */
#include "ResultTouch.h"

#include "app/windows/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/BattleFinishMediator.h"
#include "ui/battle/result/BattleFinishView.h"

namespace naval {

bool TouchResultWindow(const std::string& prefix) {
    UIManager* windows = UIManager::Instance();
    auto* finish = windows != nullptr ? windows->GetMediator<BattleFinishMediator>("BattleFinish") : nullptr;
    BattleFinishView* view = finish != nullptr ? finish->view : nullptr;
    // A mask button that is not interactable counts as no window: nothing is logged or touched,
    // and the caller may try again later.
    if (view == nullptr || view->MaskBtn == nullptr || !view->MaskBtn->interactable()) return false;
    // Read and logged ahead of OnTouch, so the line tells what stood there when touched.
    const bool rewarded = view->RewardObj != nullptr && view->RewardObj->activeSelf();
    Debug::Log(prefix + ": result window: " +
               (rewarded && view->Gold != nullptr && view->Exp != nullptr
                    ? "reward " + view->Gold->text() + " gold " + view->Exp->text() + " exp"
                    : std::string("no reward")) +
               "; touched");
    finish->OnTouch();
    return true;
}

}  // namespace naval
