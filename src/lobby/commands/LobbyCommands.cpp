/*
 * Plugs the lobby into the app framework in two stages. First the role model and the signals are
 * registered as shared classes, then a binding function per context ties signals to the commands
 * that handle them. Sharing is what lets a signal dispatched in one scene reach a command or
 * listener bound in another. A new request therefore needs both a line in the signal list and a
 * binding in each context where it should run.
 */
#include "lobby/commands/LobbyCommands.h"

#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/SignalContext.h"
#include "lobby/commands/CrewCommands.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/commands/LoginCommands.h"
#include "lobby/commands/MatchCommands.h"
#include "lobby/commands/OtherCommands.h"
#include "lobby/commands/RequestCommands.h"

namespace naval {

namespace {

// The name passed in is the class name as text, made by the macro below, so type and name cannot
// drift apart.
template <class S>
void Shared(const char* name) {
    CrossContextSingletons::Register<S>(name);
}

// The role model is bound under its own type for the commands and under the
// app layer's seam for everyone else, one instance; the room model is the
// app's (the battle's own model).
void RegisterModels() {
    CrossContextSingletons::Register("RoleInformation", [](InjectionBinder& b) {
        // Both bindings must lead to the same object: the commands write through RoleInformation,
        // and readers of IRoleInformation have to see that write.
        RoleInformation* role = b.BindSingleton<RoleInformation>(Scope::CrossContext);
        // A binder without a parent is the root one. The interface is bound there alone, with
        // cross-context scope, and a child binder skips this step.
        if (b.parent() == nullptr) b.BindInstance<IRoleInformation>(role, Scope::CrossContext);
    });
}

// Every lobby signal is shared: a reply callback holds its response signal
// across a scene change, and a push may come in any scene.
void RegisterSignals() {
// NAVAL_SHARED(LobbyErrorSignal) becomes Shared<LobbyErrorSignal>("LobbyErrorSignal"); with the
// semicolon included, which is why the lines below have none.
#define NAVAL_SHARED(S) Shared<S>(#S);
    // These five carry news inside the client and have no request and response form. The pair
    // macro further down pastes both endings on a stem, so Login registers LoginRequestSignal and
    // LoginResponseSignal; a stem without both classes does not compile. Signals that exist in one
    // direction are listed singly at the end.
    NAVAL_SHARED(ChangeRoleInfoSignal)
    NAVAL_SHARED(UpdateRoomInfoSignal)
    NAVAL_SHARED(LobbyErrorSignal)
    NAVAL_SHARED(AddChatContentSignal)
    NAVAL_SHARED(ShowMatchNumberSignal)
#define NAVAL_SHARED_PAIR(X) NAVAL_SHARED(X##RequestSignal) NAVAL_SHARED(X##ResponseSignal)
    NAVAL_SHARED_PAIR(Login)
    NAVAL_SHARED_PAIR(CreateRole)
    NAVAL_SHARED_PAIR(SelectRole)
    NAVAL_SHARED_PAIR(JoinChat)
    NAVAL_SHARED_PAIR(LeaveChat)
    NAVAL_SHARED_PAIR(SendChat)
    NAVAL_SHARED_PAIR(SystemStatement)
    NAVAL_SHARED_PAIR(Feedback)
    NAVAL_SHARED_PAIR(QiuckMatch)
    NAVAL_SHARED_PAIR(ExitMatch)
    NAVAL_SHARED_PAIR(BuildUpgrade)
    NAVAL_SHARED_PAIR(CrewData)
    NAVAL_SHARED_PAIR(CrewRefresh)
    NAVAL_SHARED_PAIR(CrewAdd)
    NAVAL_SHARED_PAIR(CrewRemove)
    NAVAL_SHARED_PAIR(CrewUpdate)
    NAVAL_SHARED_PAIR(SetNoviceStatus)
    NAVAL_SHARED_PAIR(GameOver)
    NAVAL_SHARED(ReceiveChatResponseSignal)
    NAVAL_SHARED(CheckOnlineResponseSignal)
    NAVAL_SHARED(MatchWaitConfirmResponseSignal)
    NAVAL_SHARED(MatchRoomNumberResponseSignal)
    NAVAL_SHARED(MatchConfirmStatusResponseSignal)
    NAVAL_SHARED(MatchConfirmResultResponseSignal)
    NAVAL_SHARED(MatchConfirmRequestSignal)
#undef NAVAL_SHARED_PAIR
#undef NAVAL_SHARED
}

// Root context: the road from connect to world chat, and the tutorial status,
// so they run in every scene.
void MainBindings(SignalContext& c) {
    // The steps chain through their responses: a login reply leads to selecting a role, or to
    // creating one and then selecting it, and the selected role joins world chat. All of them must
    // be bound in the same place, or the chain stops at the first gap.
    CommandBinder& cb = c.commandBinder();
    cb.Bind<ConnectServerRequestSignal, ConnectServerRequestCommand>();
    cb.Bind<ConnectServerResponseSignal, ConnectServerResponseCommand>();
    cb.Bind<LoginRequestSignal, LoginRequestCommand>();
    cb.Bind<LoginResponseSignal, LoginResponseCommand>();
    cb.Bind<CreateRoleRequestSignal, CreateRoleRequestCommand>();
    cb.Bind<CreateRoleResponseSignal, CreateRoleResponseCommand>();
    cb.Bind<SelectRoleRequestSignal, SelectRoleRequestCommand>();
    cb.Bind<SelectRoleResponseSignal, SelectRoleResponseCommand>();
    cb.Bind<JoinChatRequestSignal, JoinChatRequestCommand>();
    cb.Bind<JoinChatResponseSignal, JoinChatResponseCommand>();
    cb.Bind<SetNoviceStatusRequestSignal, SetNoviceStatusRequestCommand>();
    cb.Bind<SetNoviceStatusResponseSignal, SetNoviceStatusResponseCommand>();
}

// Chat, notices, feedback, matching, building and the tavern. One function serves the harbour and
// both older lobbies, so a binding added here takes effect in all three.
void IslandsBindings(SignalContext& c) {
    CommandBinder& cb = c.commandBinder();
    cb.Bind<LeaveChatRequestSignal, LeaveChatRequestCommand>();
    cb.Bind<LeaveChatResponseSignal, LeaveChatResponseCommand>();
    cb.Bind<SendChatRequestSignal, SendChatRequestCommand>();
    cb.Bind<SendChatResponseSignal, SendChatResponseCommand>();
    // Bound without a request command, because incoming chat arrives as a push. The online check
    // and the match confirmation below are pushes as well.
    cb.Bind<ReceiveChatResponseSignal, ReceiveChatResponseCommand>();
    cb.Bind<SystemStatementRequestSignal, SystemStatementRequestCommand>();
    cb.Bind<SystemStatementResponseSignal, SystemStatementResponseCommand>();
    cb.Bind<FeedbackRequestSignal, FeedbackRequestCommand>();
    cb.Bind<FeedbackResponseSignal, FeedbackResponseCommand>();
    cb.Bind<CheckOnlineResponseSignal, CheckOnlineResponseCommand>();
    cb.Bind<QiuckMatchRequestSignal, QiuckMatchRequestCommand>();
    cb.Bind<QiuckMatchResponseSignal, QiuckMatchResponseCommand>();
    cb.Bind<MatchWaitConfirmResponseSignal, MatchWaitConfirmResponseCommand>();
    cb.Bind<MatchRoomNumberResponseSignal, MatchRoomNumberResponseCommand>();
    cb.Bind<ExitMatchRequestSignal, ExitMatchRequestCommand>();
    cb.Bind<ExitMatchResponseSignal, ExitMatchResponseCommand>();
    cb.Bind<BuildUpgradeRequestSignal, BuildUpgradeRequestCommand>();
    cb.Bind<BuildUpgradeResponseSignal, BuildUpgradeResponseCommand>();
    cb.Bind<CrewDataRequestSignal, CrewDataRequestCommand>();
    cb.Bind<CrewDataResponseSignal, CrewDataResponseCommand>();
    cb.Bind<CrewRefreshRequestSignal, CrewRefreshRequestCommand>();
    cb.Bind<CrewRefreshResponseSignal, CrewRefreshResponseCommand>();
    cb.Bind<CrewAddRequestSignal, CrewAddRequestCommand>();
    cb.Bind<CrewAddResponseSignal, CrewAddResponseCommand>();
    cb.Bind<CrewRemoveRequestSignal, CrewRemoveRequestCommand>();
    cb.Bind<CrewRemoveResponseSignal, CrewRemoveResponseCommand>();
    cb.Bind<CrewUpdateRequestSignal, CrewUpdateRequestCommand>();
    cb.Bind<CrewUpdateResponseSignal, CrewUpdateResponseCommand>();
}

// Besides the end of the game, a scene load started in battle is a trigger here: it runs the
// command that rejoins world chat, which the match push had left.
void BattleBindings(SignalContext& c) {
    CommandBinder& cb = c.commandBinder();
    cb.Bind<GameOverRequestSignal, GameOverRequestCommand>();
    cb.Bind<GameOverResponseSignal, GameOverResponseCommand>();
    cb.Bind<LoadSceneSignal, RejoinWorldChatCommand>();
}

}  // namespace

// Registration comes first so that the signals named by the bindings are already known as shared
// classes. The context names are plain text and must match the names the contexts use; the
// compiler cannot catch a typo in them.
void InstallLobbyCommands() {
    RegisterModels();
    RegisterSignals();
    SignalContext::AddBindings("MainContext", MainBindings);
    SignalContext::AddBindings("MainIslandsContext", IslandsBindings);
    // The older lobby front ends bind the same requests as the harbour.
    SignalContext::AddBindings("NewLobbyContext", IslandsBindings);
    SignalContext::AddBindings("LobbyContext", IslandsBindings);
    SignalContext::AddBindings("BattleContext", BattleBindings);
}

}  // namespace naval
