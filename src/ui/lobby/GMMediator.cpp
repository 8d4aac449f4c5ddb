#include "ui/lobby/GMMediator.h"

#include "foundation/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "ui/lobby/GMView.h"
#include "ui/lobby/GM_MainView.h"
#include "ui/lobby/ModelButtonControl.h"

namespace naval {

void GMMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void GMMediator::OnRegister() {
    if (view == nullptr) return;
    if (view->CloseBtn != nullptr) close_ = view->CloseBtn->onClick.AddListener([this] { CloseWnd(); });
    Engine* engine = Engine::Current();
    const std::string scene = engine != nullptr ? engine->sceneManager().activeSceneName() : std::string();
    const int level = Constant::WarlevelId;
    _showMain = scene == "MainIslands";
    _showBattle = !_showMain && (level == 1 || level == 3 || level == 4);
    if (view->Main != nullptr) view->Main->ViewState(_showMain);
    if (_showMain) view->ChangeLayer(5);
    if (_showBattle) view->ChangeLayer(12);
    if (_showMain) ModelButtonControl::ToggleCheckIfPresent(false, 0);
    // The battle page is part of the battle screens: without a page there is nothing to show.
    // Closed on the next frame: the window manager registers the window after this.
    const bool battlePage = _showBattle && AddBattlePage && AddBattlePage(*view);
    if (!_showMain && !battlePage) Invoke([this] { CloseWnd(); }, 0.0f);
}

void GMMediator::OnRemove() {
    if (view != nullptr && view->CloseBtn != nullptr) view->CloseBtn->onClick.RemoveListener(close_);
    if (_showMain) ModelButtonControl::ToggleCheckIfPresent(true, 0);
}

void GMMediator::CloseWnd() {
    if (view != nullptr) view->CloseWindow();
}

}  // namespace naval
