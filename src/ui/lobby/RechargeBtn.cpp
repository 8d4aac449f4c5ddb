/*
 * Shows the coin count and answers a click with a notice; the log line is written even without a
 * message panel.
 */
#include "ui/lobby/RechargeBtn.h"

#include "app/windows/MessageManager.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Text.h"

namespace naval {

void RechargeBtn::OnClick(GameObject*) {
    if (MessageManager* panel = MessageManager::Instance()) panel->SetMessage("充值功能暂未开放");
    Debug::Log("请求打开充值界面");
}

void RechargeBtn::SetNum(int num) {
    if (Num != nullptr) Num->SetText(std::to_string(num));
}

}  // namespace naval
