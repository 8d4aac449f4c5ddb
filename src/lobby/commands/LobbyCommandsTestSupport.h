#pragma once

// The game started up to the harbour with the lobby commands installed and a
// lobby client on a fake transport, plus recording harbour screens.

#include <functional>
#include <string>
#include <vector>

#include "app/IRoomInformation.h"
#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "foundation/DataUtil.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "lobby/commands/ILobbyScreens.h"
#include "lobby/commands/LobbyCommands.h"
#include "lobby/commands/LobbyEvents.h"
#include "lobby/commands/OtherCommands.h"
#include "lobby/commands/RoleInformation.h"
#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/GameObject.h"

namespace naval::testing {

class RecordingScreens final : public ILobbyScreens {
  public:
    bool IsLoginWindowOpen() const override { return loginOpen; }
    void CloseLoginWindow() override {
        loginOpen = false;
        events.push_back("close login");
    }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    bool OpenNetLossBox() override {
        events.push_back("net loss box");
        return netLossBox;
    }

    bool loginOpen = true;
    bool netLossBox = true;
    std::vector<std::string> events;
};

class LobbyAppFixture : public AppFixture {
  protected:
    LobbyAppFixture() {
        ILobbyScreens::Install(&screens);
        ResetNoviceDone();
        SystemStatementResponseCommand::isGotSystemStatement = false;
        InstallLobbyCommands();
        DataUtil::SetRoleNameRows([] {
            std::vector<RoleNameRow> rows;
            for (const RoleNameTableItem& r : RoleNameTableManager::Instance().GetAllItem())
                rows.push_back({r.Surname, r.Forename});
            return rows;
        });
    }
    ~LobbyAppFixture() override {
        // The transport's threads report to `events`: they end before it goes.
        if (net != nullptr && NetworkScript::Instance() == net) net->CloseClient();
        ILobbyScreens::Install(nullptr);
        DataUtil::SetRoleNameRows({});
    }

    // The game up to the harbour, with a lobby client that persists across scenes.
    // `fake` false: the lobby client's own transports.
    // `configure` sets the client up before it starts.
    void StartGame(bool fake = true, const std::function<void(NetworkScript&)>& configure = {}) {
        GameObject* go = GameObject::Create("Network");
        engine_.sceneManager().DontDestroyOnLoad(go);
        net = go->AddComponent<NetworkScript>();
        if (fake) {
            net->SetTransportFactory([this](ESocket) {
                auto t = std::make_unique<FakeTransport>();
                transport = t.get();
                ++transportsMade;
                return t;
            });
        }
        net->SetEvents(&events);
        net->Server = EServerIpList::Local;
        if (configure) configure(*net);
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    }
    InjectionBinder& Root() { return *MvcsManager::Instance()->binder(); }
    RoleInformation& Role() { return *Root().GetInstance<RoleInformation>(); }
    IRoomInformation& Room() { return *Root().GetInstance<IRoomInformation>(); }
    template <class S, class... A>
    void Dispatch(const A&... args) {
        ASSERT_TRUE(MvcsManager::Instance()->Dispatch<S>(args...));
    }

    RecordingScreens screens;
    LobbyEvents events;
    NetworkScript* net = nullptr;
    // The newest transport the client made; `transportsMade` tells one connect from the next,
    // since a new transport may take the address of the one it replaced.
    FakeTransport* transport = nullptr;
    int transportsMade = 0;
};

}  // namespace naval::testing
