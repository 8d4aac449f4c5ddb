/*
 * Turns the battle's end message into a delayed opening of the result window. Awake subscribes
 * with life_, and OnDestroy revokes it so that no message reaches a destroyed component.
 */
#include "ui/battle/result/BattleFinishOpener.h"

#include "app/windows/UIManager.h"
#include "battle/view/camera/CameraControl.h"
#include "ui/battle/result/BattleFinishView.h"

namespace naval {

void BattleFinishOpener::Awake() {
    using OccupyPoint::OccupyMessage;
    OccupyMessage::AddListener<int>(
        OccupyPoint::Event::Manager::OpenBattleFinish, [this](int ms) { DelayOpenBattleFinish(ms); }, &life_);
}

void BattleFinishOpener::OnDestroy() {
    life_.Revoke();
    Component::OnDestroy();
}

void BattleFinishOpener::DelayOpenBattleFinish(int ms) {
    // The battle camera opens it on its own timer.
    if (CameraControl::Instance != nullptr) return;
    // Delays under 100 ms open at once; 2500 becomes a 2.5 s timer.
    if (ms < 100) {
        Open();
        return;
    }
    Invoke([] { Open(); }, static_cast<float>(ms) * 0.001f);
}

void BattleFinishOpener::Open() {
    if (UIManager* windows = UIManager::Instance())
        if (!windows->IsLoad(UIManager::ResourceNameOf(BattleFinishView::kViewClassName)))
            windows->OpenWindow(BattleFinishView::kViewClassName);
}

}  // namespace naval
