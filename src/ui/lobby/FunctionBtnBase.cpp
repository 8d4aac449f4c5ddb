/*
 * Routes clicks on a button's own object to the virtual OnClick; each handler logs first, so the
 * line appears even without a UIManager, in which case no window is opened.
 */
#include "ui/lobby/FunctionBtnBase.h"

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "platform/engine/Debug.h"

namespace naval {

void FunctionBtnBase::Init() {
    UIButtonTrigger::Get(gameObject())->onClick = [this](GameObject* go) { OnClick(go); };
}

void HeadBtn::OnClick(GameObject*) {
    Debug::Log("请求打开头像编辑界面");
}

void MailBtn::OnClick(GameObject*) {
    Debug::Log("请求打开邮箱界面");
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("FeedBackView");
}

void OptionBtn::OnClick(GameObject*) {
    Debug::Log("请求打开设置界面");
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("SoundOptionView");
}

}  // namespace naval
