#pragma once

// The game started up to the harbour with the harbour screens, the lobby
// commands and a lobby client on a fake transport; helpers to answer the
// requests the screens send, to log a role in and to touch the island's
// buildings through the input as a finger would.

#include <string>
#include <vector>

#include "app/DeveloperMode.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowView.h"
#include "lobby/commands/LobbyCommandsTestSupport.h"
#include "lobby/net/CommandBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/BuildUpgradeMediator.h"
#include "ui/lobby/BuildUpgradeView.h"
#include "ui/lobby/HarbourScreens.h"
#include "ui/lobby/MatchWaitingMediator.h"
#include "ui/lobby/ModelButton.h"
#include "ui/lobby/ModelButtonControl.h"

namespace naval::testing {

inline lobby::RoleInfo HarbourRole(int coin = 500, int level = 1) {
    lobby::RoleInfo r;
    r.set_serverid("s1");
    r.set_roleid(5001);
    r.set_rolename("Anne");
    r.set_rolelevel(level);
    r.set_roleexp(30);
    r.set_levelmaxexp(120);
    r.set_coin(coin);
    r.set_novice(1);
    // Listed out of id order: the screens must find buildings by id.
    for (auto [id, lv] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{5, 2}}) {
        lobby::IslandBuilding* b = r.add_building();
        b->set_id(id);
        b->set_level(lv);
    }
    return r;
}

class HarbourFixture : public LobbyAppFixture {
  protected:
    HarbourFixture() {
        data_.RestoreHigherLayerWindows();
        HarbourScreens::Register();
        Input::Reset();
        Input::SetMouseAsTouch(false);
    }
    ~HarbourFixture() override {
        HarbourScreens::Unregister();
        MatchWaitingMediator::MatchType = 0;
        MatchWaitingMediator::ShipId = 0;
        BuildUpgradeMediator::SetBuildId(0);
        BuildUpgradeMediator::Success = nullptr;
        DeveloperMode::Set(false);
        Input::Reset();
        Input::SetMouseAsTouch(true);
    }

    // One frame with the input fed before it, as the window backend does.
    void Tick(float dt = 1.0f / 60.0f) {
        Frame(dt);
        Input::BeginFrame();
    }
    void Seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += 0.05f) Tick(0.05f);
    }

    UIManager& Windows() { return *UIManager::Instance(); }
    bool Open(const std::string& instance) { return Windows().IsOpen(instance); }
    // An object of a registered window, by its path below the window.
    GameObject* Find(const std::string& window, const std::string& path) {
        WindowView* view = UIManager::Instance() ? UIManager::Instance()->GetUIBase(window) : nullptr;
        return view ? UiDriver::Find(view->gameObject(), path) : nullptr;
    }
    std::string TextOf(const std::string& window, const std::string& path) {
        GameObject* go = Find(window, path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text at " + window + "/" + path + ">";
    }
    // A press and release at a screen point, wherever it lands.
    void ClickAt(Vector2 at) {
        UiDriver::Events().PointerDown(9, at);
        UiDriver::Events().PointerUp(9, at);
        Tick();
    }
    // A press at the control's centre, as a player would; false when it is missing or covered.
    bool Click(const std::string& window, const std::string& path) {
        const bool ok = UiDriver::Click(Find(window, path));
        Tick();
        return ok;
    }

    // The requests of that kind sent so far.
    template <class Req>
    std::vector<Req> Sent() const {
        std::vector<Req> out;
        const std::int32_t id = CommandBuilder::MessageId(Req());
        for (const auto& s : transport->sent)
            if (s.messageId == id) {
                Req r;
                r.ParseFromString(s.body);
                out.push_back(r);
            }
        return out;
    }
    // Answers the latest request of that kind (an error text instead of the body when given).
    template <class Req>
    void Answer(const google::protobuf::Message& res, const std::string& error = {}) {
        const std::int32_t id = CommandBuilder::MessageId(Req());
        for (auto it = transport->sent.rbegin(); it != transport->sent.rend(); ++it)
            if (it->messageId == id) {
                transport->Deliver(ReplyFrame(0, it->requestId, res.SerializeAsString(), error));
                Tick();
                return;
            }
        ADD_FAILURE() << "no " << Req().GetTypeName() << " was sent";
    }
    // Answers every request of that kind sent so far.
    template <class Req>
    void AnswerAll(const google::protobuf::Message& res) {
        const std::int32_t id = CommandBuilder::MessageId(Req());
        std::vector<std::int32_t> ids;
        for (const auto& s : transport->sent)
            if (s.messageId == id) ids.push_back(s.requestId);
        for (std::int32_t requestId : ids) transport->Deliver(ReplyFrame(0, requestId, res.SerializeAsString(), {}));
        Tick();
    }
    void Push(std::int32_t id, const google::protobuf::Message& push) {
        transport->Deliver(ReplyFrame(id, 7, push.SerializeAsString()));
        Tick();
    }

    // Into the harbour, connected, without a role yet.
    void Connect() {
        StartGame();
        ASSERT_TRUE(FramesUntil([&] { return transport != nullptr && !Sent<lobby::LoginReq>().empty(); }))
            << "no login after the connect";
        Tick();
    }
    // Connected and logged in with `role` (the tutorial done), the notice read and closed.
    void LogIn(const lobby::RoleInfo& role = HarbourRole()) {
        Connect();
        lobby::LoginRes login;
        login.set_accountid(9);
        lobby::AllRoles* known = login.add_allroles();
        known->set_serverid(role.serverid());
        known->set_roleid(role.roleid());
        known->set_rolename(role.rolename());
        Answer<lobby::LoginReq>(login);
        lobby::SelectRoleRes selected;
        *selected.mutable_roleinfores() = role;
        Answer<lobby::SelectRoleReq>(selected);
        lobby::JoinChatRes joined;
        joined.set_roomname("WorldChannel");
        Answer<lobby::JoinChatReq>(joined);
        if (!Sent<lobby::SystemStatementReq>().empty()) {
            lobby::SystemStatementRes notice;
            notice.set_content("Welcome");
            Answer<lobby::SystemStatementReq>(notice);
        }
        // The tavern asks for its records when it registers and when the role is known.
        AnswerAll<lobby::CrewDataReq>(tavernData);
        // The notice the connect opened covers the islands; the player closes it.
        if (Windows().IsLoad("Notice")) {
            ASSERT_TRUE(Click("Notice", "Mask/CloseBtn"));
        }
        Tick();
    }

    // What the lobby answers the tavern's data requests with while logging in
    // (an hour to the next refresh, so the tavern asks no more during a test).
    lobby::CrewDataRes tavernData = [] {
        lobby::CrewDataRes d;
        d.set_nextrefreshsecond(3600);
        return d;
    }();

    ModelButtonControl& Menu() { return *ModelButtonControl::Instance(); }
    // The screen point of a building's body.
    Vector2 ScreenOf(int buildId) {
        ModelButton* b = Menu().Button(buildId);
        Camera* cam = Camera::main();
        if (b == nullptr || cam == nullptr) return {-1, -1};
        Transform* body = b->transform()->Find("Body");
        const Vector3 p = cam->WorldToScreenPoint((body ? body : b->transform())->position(), Screen::width(),
                                                  Screen::height());
        return {p.x, p.y};
    }
    // A finger down at `from` and up at `to`, a frame each.
    void Touch(Vector2 from, Vector2 to) {
        Input::TouchDown(0, from);
        Tick();
        Input::TouchUp(0, to);
        Tick();
    }
    void Tap(int buildId) { Touch(ScreenOf(buildId), ScreenOf(buildId)); }
};

}  // namespace naval::testing
