/*
 * Registers the replay window and its harbour button, opens the window on a click, and holds the
 * one player that the list's Play calls.
 */
#include "ui/replays/ReplayScreens.h"

#include "app/windows/UIManager.h"
#include "app/windows/WindowRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "ui/replays/ReplayListMediator.h"
#include "ui/replays/ReplayListView.h"

namespace naval {

namespace {

// Built on first use and empty until SetPlayer; an empty player makes Play show the command line
// instead.
ReplayScreens::Player& Installed() {
    static ReplayScreens::Player player;
    return player;
}

}  // namespace

void ReplayScreens::Register() {
    ReplayListView::RegisterType();
    RegisterWindowPair<ReplayListView, ReplayListMediator>();
    ComponentRegistry::Instance().Register<ReplaysBtn>("ReplaysBtn");
}

void ReplayScreens::SetPlayer(Player player) {
    Installed() = std::move(player);
}

const ReplayScreens::Player& ReplayScreens::GetPlayer() {
    return Installed();
}

void ReplaysBtn::OnClick(GameObject*) {
    Debug::Log("请求打开录像列表");
    // Without a window manager the click is only logged.
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<ReplayListView>();
}

}  // namespace naval
