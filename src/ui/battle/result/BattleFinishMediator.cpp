/*
 * Runs the result window from opening to the return to the harbour. OnRegister branches on the
 * level: levels 1, 3 and 4 send the report and wait for a reward, while level 2 only shows the
 * result. Both routes end in ShowTouchTip, which enables the mask button that OnTouch depends on.
 * In the reporting levels waitToEnd decides whether the fallback timer or the reward reply brings
 * up the tip.
 */
#include "ui/battle/result/BattleFinishMediator.h"

#include <string>

#include "app/contexts/MvcsManager.h"
#include "battle/common/Global.h"
#include "battle/loop/LockStepSDKManager.h"
#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "math/FInt.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/BattleFinishView.h"

namespace naval {

namespace {
constexpr const char* kHarbour = "MainIslands";
constexpr const char* kTipKey = "BattleFinishTip";
}  // namespace

void BattleFinishMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(FinishReq)(FinishRes);
}

GameOverReport BattleFinishMediator::CurrentReport() {
    const LockStepSDKManager::BattleEnd& end = LockStepSDKManager::LastBattleEnd();
    GameOverReport r;
    // Without a recorded end the result comes from the live battle, while step count and hash
    // still come from the record.
    r.result = end.ended ? end.result : WarAPI::GetResult();
    r.stepCount = end.stepCount;
    r.stateHash = end.stateHash;
    return r;
}

void BattleFinishMediator::OnRegister() {
    if (view != nullptr) {
        view->Init();
        if (view->MaskBtn != nullptr) touch_ = view->MaskBtn->onClick.AddListener([this] { OnTouch(); });
    }
    const int level = Constant::WarlevelId;
    if (level == 1 || level == 3 || level == 4) {
        if (FinishRes != nullptr) {
            // Listening starts before the request goes out, so the reply cannot arrive unheard.
            reply_ = FinishRes->AddListener([this](const IResponseBase& r) { GetReward(r); });
            listening_ = true;
        }
        SendReq();
        waitToEnd = true;
        // The fallback for a silent lobby: with no reward after 5 s the tip shows anyway, so the
        // player is not stuck here.
        Invoke([this] { ToEnd(); }, kTipWithoutReply);
    } else if (level == 2) {
        ShowResult();
        Invoke([this] { ShowTouchTip(); }, kTutorialTip, kTipKey);
    }
}

void BattleFinishMediator::OnRemove() {
    if (view != nullptr && view->MaskBtn != nullptr) view->MaskBtn->onClick.RemoveListener(touch_);
    // Level 2 never adds this listener, so reply_ is only meaningful while listening_ is set.
    if (listening_ && FinishRes != nullptr) FinishRes->RemoveListener(reply_);
    listening_ = false;
}

void BattleFinishMediator::SendReq() {
    const GameOverReport report = CurrentReport();
    if (!LockStepSDKManager::LastBattleEnd().ended)
        Debug::LogWarning("BattleFinish: no battle end was recorded; the report carries step 0");
    if (FinishReq != nullptr) FinishReq->Dispatch(IRequestBase(report.Request()));
    ShowResult();
}

void BattleFinishMediator::ShowResult() {
    if (view == nullptr) return;
    // None turns on neither banner and sends no event.
    switch (CurrentReport().result) {
        case BattleResult::Win:
            if (view->Victory != nullptr) view->Victory->SetActive(true);
            MetrovaMgr::OnEvent(CustomEventE::Event_WinWar);
            break;
        case BattleResult::Lose:
            if (view->Defeat != nullptr) view->Defeat->SetActive(true);
            MetrovaMgr::OnEvent(CustomEventE::Event_LoseWar);
            break;
        case BattleResult::None:
            break;
    }
}

void BattleFinishMediator::GetReward(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::GameOverRes>();
    if (res == nullptr || view == nullptr) return;
    if (view->Gold != nullptr) view->Gold->SetText(std::to_string(res->gaincoint()));
    if (view->Exp != nullptr) view->Exp->SetText(std::to_string(res->gainexp()));
    if (view->RewardObj != nullptr) view->RewardObj->SetActive(true);
    // Turns the pending ToEnd into a no-op, so the reward gets its full 3 s: a reply at 4 s brings
    // the tip at 7 s, not at 5 s. A reply after the fallback still fills in the reward, and the
    // second tip call just repeats the same state.
    waitToEnd = false;
    Invoke([this] { ShowTouchTip(); }, kTipAfterReward, kTipKey);
}

void BattleFinishMediator::ToEnd() {
    if (waitToEnd) ShowTouchTip();
}

void BattleFinishMediator::ShowTouchTip() {
    if (view == nullptr) return;
    if (view->MaskBtn != nullptr) view->MaskBtn->SetInteractable(true);
    if (view->MaskTip != nullptr) view->MaskTip->SetText(kTouchTip);
}

void BattleFinishMediator::OnTouch() {
    // One way out: a second touch while the harbour loads starts no second load.
    if (left_ || view == nullptr || view->MaskBtn == nullptr || !view->MaskBtn->interactable()) return;
    left_ = true;
    // The pause flag is global and would outlast this window, so it is lifted before the harbour
    // loads.
    Global::PauseAll = false;
    if (MvcsManager* bridge = MvcsManager::Instance()) bridge->LoadScene(kHarbour, true, FInt::One);
    MusicMgr::set_is_music_stop(GameMusicMgr::temp_IsStopMusic);
}

}  // namespace naval
