/*
 * Takes the client from a connection result to a selected role in world chat, one reply at a time.
 * A successful connect sends the login; its reply either selects the first role or creates one,
 * and a created role is then selected the same way. The select reply fills the shared
 * RoleInformation, tells the listeners, joins world chat and, in the harbour, closes the login
 * window or starts the tutorial. A failed connect offers the lost-connection box or schedules
 * another attempt with a growing delay.
 */
#include "lobby/commands/LoginCommands.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "app/contexts/MvcsManager.h"
#include "foundation/Constant.h"
#include "foundation/CustomEventE.h"
#include "foundation/DataUtil.h"
#include "foundation/MetrovaMgr.h"
#include "lobby/commands/ILobbyScreens.h"
#include "lobby/net/NetworkScript.h"
#include "math/FInt.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace naval {

namespace {

// Empty without an engine, which matches no scene name, so callers then act as if outside the
// harbour.
std::string ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->sceneManager().activeSceneName() : std::string();
}

}  // namespace

// Delays run 1, 2, 4, 8, 16 and then 30 seconds: the sixth failure gives 1 << 5 = 32, cut to 30.
// Capping the shift at 5 keeps it valid however high the count climbs. The count is static because
// it has to outlast the single command.
float ConnectServerResponseCommand::NextRetryDelay() {
    const int shift = std::min(failures_, 5);
    ++failures_;
    return std::min(30.0f, static_cast<float>(1 << shift));
}

void ConnectServerResponseCommand::ResetRetries() {
    failures_ = 0;
}

void ConnectServerResponseCommand::Execute() {
    Debug::Log(std::string("连接") + (success ? "成功" : "失败"));
    NetworkScript* net = NetworkScript::Instance();
    if (success) {
        ResetRetries();
        lobby::LoginReq login;
        login.set_deviceid(net != nullptr ? net->Identity() : std::string());
        login.set_createtype(0);
        login.set_version(Application::version());
        if (LoginRequestSignal_ != nullptr) LoginRequestSignal_->Dispatch(IRequestBase(login));
        return;
    }
    // In the harbour the lost-connection box lets the player retry; where there is no
    // box to open, the client must not stay offline for the rest of the run.
    if (ActiveSceneName() == "MainIslands" && ILobbyScreens::Current().OpenNetLossBox()) return;
    // Elsewhere retry by itself, backing off so a server that is down is not hammered.
    const float delay = NextRetryDelay();
    if (net == nullptr) return;
    // The callback captures nothing and looks the bridge up when it fires, so it depends neither
    // on this command still existing nor on the bridge outliving the delay.
    net->Invoke(
        [] {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Reconnect();
        },
        delay, "LobbyReconnect");
}

void LoginResponseCommand::Execute() {
    const lobby::LoginRes* reply = Reply();
    if (reply == nullptr || roleInformation == nullptr) return;
    // Stored before either request goes out, since the select reply logs this id.
    roleInformation->accountId = reply->accountid();
    if (reply->allroles_size() > 0) {
        // The player never chooses among roles: the first is the one.
        lobby::SelectRoleReq select;
        select.set_serverid(reply->allroles(0).serverid());
        select.set_roleid(reply->allroles(0).roleid());
        selectRoleRequestSignal->Dispatch(IRequestBase(select));
    } else {
        std::mt19937 random(
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        lobby::CreateRoleReq create;
        create.set_rolename(DataUtil::CreateName(random));
        createRoleRequestSignal->Dispatch(IRequestBase(create));
    }
    // Reached from both branches, so a new account is reported like a returning one; the account
    // is set before the login event is sent.
    MetrovaMgr::SetAccount(Constant::AppId(), Constant::ChannelId(), std::to_string(reply->accountid()), 0);
    MetrovaMgr::OnEvent(CustomEventE::Event_AccountLogin);
}

void CreateRoleResponseCommand::Execute() {
    const lobby::CreateRoleRes* reply = Reply();
    if (reply == nullptr) return;
    // An unset protobuf submessage reads as a default one, so without this check a role with id 0
    // would be selected.
    if (!reply->has_roleinfores()) {
        Debug::Log("创建角色后获取角色数据失败");
        return;
    }
    lobby::SelectRoleReq select;
    select.set_serverid(reply->roleinfores().serverid());
    select.set_roleid(reply->roleinfores().roleid());
    selectRoleRequestSignal->Dispatch(IRequestBase(select));
}

void SelectRoleResponseCommand::Execute() {
    const lobby::SelectRoleRes* reply = Reply();
    if (reply == nullptr || roleInformation == nullptr) return;
    if (!reply->has_roleinfores()) {
        // Nothing to select: the login screen stays up and the player can retry.
        Debug::LogError("SelectRoleRes without a role record; role not selected");
        return;
    }
    Debug::Log("login success:" + std::to_string(roleInformation->accountId) + "," +
               reply->roleinfores().rolename());
    // Copied into the shared record before any signal goes out, so listeners that read
    // RoleInformation see the same values as the payload. The reference below points at that copy,
    // not at the reply.
    roleInformation->info = reply->roleinfores();
    const lobby::RoleInfo& info = roleInformation->info;
    changeCoinSignal->Dispatch(info.coin());
    changeRoleInfoSignal->Dispatch(info);
    lobby::JoinChatReq join;
    join.set_roomname(kWorldChannel);
    joinChatRequestSignal->Dispatch(IRequestBase(join));
    // A login completed in another scene, such as after an automatic reconnect, refreshes the role
    // and chat but must not touch windows or change the scene.
    if (ActiveSceneName() != "MainIslands") return;
    // Nonzero means the tutorial is done; SendNoviceDone reports it as 1.
    if (info.novice() != 0) {
        drunkeryInitSignal->Dispatch();
        ILobbyScreens::Current().CloseLoginWindow();
    } else if (MvcsManager* bridge = MvcsManager::Instance()) {
        bridge->LoadScene("NoviceGuide", true, FInt::One);
    }
}

}  // namespace naval
