/*
 * Handles the replies for chat, the notice, feedback and building upgrades, mostly by updating the
 * shared RoleInformation, and reports the end of the tutorial once per role.
 */
#include "lobby/commands/OtherCommands.h"

#include <set>
#include <string>

#include "app/contexts/MvcsManager.h"
#include "lobby/commands/ILobbyScreens.h"

namespace naval {

namespace {

// A function-local static is built on first use and lasts for the run, so both functions below
// share one set.
std::set<int>& NoviceDoneSent() {
    static std::set<int> roles;
    return roles;
}

}  // namespace

void JoinChatResponseCommand::Execute() {
    const lobby::JoinChatRes* reply = Reply();
    if (reply == nullptr) return;
    if (roleInformation != nullptr) roleInformation->inWorldChat = true;
    Debug::Log("成功加入聊天房间[" + reply->roomname() + "]");
}

void LeaveChatResponseCommand::Execute() {
    if (const lobby::LeaveChatRes* reply = Reply()) Debug::Log("已离开聊天房间[" + reply->roomname() + "]");
}

void SystemStatementResponseCommand::Execute() {
    const lobby::SystemStatementRes* reply = Reply();
    if (reply == nullptr) return;
    // Set even when there is no role record to hold the text, since the flag only says that a
    // notice arrived.
    isGotSystemStatement = true;
    if (roleInformation != nullptr) roleInformation->SystemStatement = reply->content();
}

void FeedbackResponseCommand::Execute() {
    if (Reply() != nullptr) ILobbyScreens::Current().ShowMessage(kSubmitted);
}

void BuildUpgradeResponseCommand::Execute() {
    const lobby::BuildUpgradeRes* reply = Reply();
    if (reply == nullptr || roleInformation == nullptr) return;
    // Replaced before the signals, so listeners reading the shared record get the new coins and
    // levels.
    roleInformation->info = reply->roleinfores();
    changeCoinSignal->Dispatch(roleInformation->info.coin());
    changeRoleInfoSignal->Dispatch(roleInformation->info);
    Debug::Log("BuildUpgradeResponseCommand:" + std::to_string(reply->buildid()));
}

bool SendNoviceDone() {
    MvcsManager* bridge = MvcsManager::Instance();
    // Checked before the role is marked, so a call made too early can be repeated later.
    if (bridge == nullptr || bridge->binder() == nullptr) return false;
    auto* role = bridge->binder()->TryGetInstance<RoleInformation>();
    const int roleId = role != nullptr ? role->info.roleid() : 0;
    // Insertion reports whether the id was new: for role 7 the first call goes on and the second
    // returns false, while role 8 still gets its own. Without a role record the id is 0.
    if (!NoviceDoneSent().insert(roleId).second) return false;
    lobby::SetNoviceStatusReq req;
    req.set_novicestatus(1);
    Debug::Log("SetNoviceStatusReq:" + std::to_string(req.novicestatus()));
    return bridge->Dispatch<SetNoviceStatusRequestSignal>(IRequestBase(req));
}

void ResetNoviceDone() {
    NoviceDoneSent().clear();
}

}  // namespace naval
