/*
 * Moves the player from a found match into the battle scene and back to the harbour's chat. The
 * match push is checked, stored as the room, announced, and followed by leaving world chat before
 * the scene load is requested. The game-over reply refreshes the role record. On return to the
 * harbour the rejoin command uses the inWorldChat flag, cleared by the match push, to decide
 * whether to join again.
 */
#include "lobby/commands/MatchCommands.h"

#include <vector>

#include "app/windows/LoadingWindowView.h"
#include "app/windows/UIManager.h"
#include "foundation/Constant.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "lobby/commands/LoginCommands.h"
#include "lobby/net/NetworkScript.h"

namespace naval {

namespace {

// For the log: ids 7 and 12 give "7,12", and an empty team gives an empty string.
std::string JoinRoleIds(const google::protobuf::RepeatedPtrField<lobby::TeaMemberInfoRes>& team) {
    std::string out;
    for (const auto& m : team) out += (out.empty() ? "" : ",") + std::to_string(m.roleid());
    return out;
}

}  // namespace

std::string BattleSceneOfWarLevel(int warLevel) {
    if (warLevel == 3) return "GameScene3";
    if (warLevel == 1 || warLevel == 2) return "GameScene2";
    return "GameScene";
}

// The guards come before any change, so an ignored push leaves the room, the chat state and the
// scene as they were.
void MatchWaitConfirmResponseCommand::Execute() {
    const lobby::MatchWaitConfirmRes* push = Reply();
    if (push == nullptr || roleInformation == nullptr || roomInformation == nullptr) return;
    // A default record would load a battle in room 0 with nobody in it.
    if (push->roomid() == 0 ||
        (push->teamemberinfolist1_size() == 0 && push->teamemberinfolist2_size() == 0)) {
        Debug::LogWarning("Match push without a room or members (room " + std::to_string(push->roomid()) +
                          ", " +
                          std::to_string(push->teamemberinfolist1_size() + push->teamemberinfolist2_size()) +
                          " members); ignored");
        return;
    }
    // One battle at a time: a repeated push would stack loading windows.
    if (UIManager* windows = UIManager::Instance();
        windows != nullptr && windows->IsOpen<LoadingWindowView>()) {
        Debug::LogWarning("Match push for room " + std::to_string(push->roomid()) +
                          " while a battle is loading; ignored");
        return;
    }
    Debug::Log("match success:" + std::to_string(push->roomid()) + "," +
               JoinRoleIds(push->teamemberinfolist1()) + ";\t" + JoinRoleIds(push->teamemberinfolist2()));
    // An absent team list is an empty team: every seat a robot's.
    roomInformation->SetData(roleInformation->info.roleid(), push->roomid(), push->teamnumber(),
                             std::vector<lobby::TeaMemberInfoRes>(push->teamemberinfolist1().begin(),
                                                                  push->teamemberinfolist1().end()),
                             std::vector<lobby::TeaMemberInfoRes>(push->teamemberinfolist2().begin(),
                                                                  push->teamemberinfolist2().end()));
    // Only after SetData: the signal has no payload, and its listeners would otherwise read the
    // previous room.
    updateRoomInfoSignal->Dispatch();
    lobby::LeaveChatReq leave;
    leave.set_roomname(kWorldChannel);
    leaveChatRequestSignal->Dispatch(IRequestBase(leave));
    // Cleared here because the leave reply only writes a log line. If it stayed true,
    // RejoinWorldChatCommand would take the player as still in the room and not join.
    roleInformation->inWorldChat = false;

    // The scene follows the locally held war level; nothing in the push selects it.
    const std::string scene = BattleSceneOfWarLevel(Constant::SeleWarLeveID);
    FInt factor = FInt::One;
    if (const GlobalConfigTableItem* row =
            GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::IsIssue)) {
        factor = row->ConfigValue;
    } else {
        // Without the row the plain scene is the one that surely exists.
        Debug::LogWarning("Global table has no IsIssue row; loading " + scene);
    }
    // Comes last, once the room record is complete, because the battle set-up reads it when the
    // scene starts. The factor stays FInt::One unless the table row supplies another value.
    loadSceneSignal->Dispatch(scene, true, factor);
}

void GameOverResponseCommand::Execute() {
    const lobby::GameOverRes* reply = Reply();
    if (reply == nullptr || roleInformation == nullptr) return;
    // A reply without a role record keeps the current one; copying the default would set the role
    // id to 0 and make HasRole false.
    if (reply->has_roleinfores()) roleInformation->info = reply->roleinfores();
    Debug::Log("游戏结束，获得金币" + std::to_string(reply->gaincoint()) + " ，经验" +
               std::to_string(reply->gainexp()));
}

// Runs on a scene load and acts only for the harbour with a role selected. At first start no role
// is selected yet, so the join is left to the login path.
void RejoinWorldChatCommand::Execute() {
    if (sceneName != "MainIslands" || roleInformation == nullptr || !roleInformation->HasRole()) return;
    // Still true when the harbour is loaded without a match in between, so no second join is sent.
    // The join reply sets it, not this command.
    if (roleInformation->inWorldChat) return;
    NetworkScript* net = NetworkScript::Instance();
    // Without an open connection the next login joins.
    if (net == nullptr || !net->IsClientSocketOpen()) return;
    lobby::JoinChatReq join;
    join.set_roomname(kWorldChannel);
    joinChatRequestSignal->Dispatch(IRequestBase(join));
}

}  // namespace naval
