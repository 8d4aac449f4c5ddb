#pragma once

#include <exception>
#include <string>

#include "lobby/commands/LobbySignals.h"
#include "lobby/net/CommandBuilder.h"
#include "lobby/net/NetworkScript.h"
#include "lobby/net/Response.h"
#include "platform/di/Command.h"
#include "platform/engine/Debug.h"

namespace naval {

// The reply callback of a request: an error text goes out as LobbyErrorSignal
// (the lobby client has logged it as a warning already), a body that does not
// decode as an error line and LobbyErrorSignal, otherwise the decoded reply
// as `responseSignal`. An empty body is the reply with every field at its
// default (replies without fields are sent empty). The signals are shared by
// all contexts, so they outlive a scene change while the reply is on its way.
template <class Res, class S>
BaseClient::OnResponse LobbyReplyHandler(S* responseSignal, LobbyErrorSignal* errorSignal,
                                         std::int32_t requestId) {
    return [responseSignal, errorSignal, requestId](const Response& response) {
        if (!response.error.empty()) {
            if (errorSignal != nullptr) errorSignal->Dispatch(requestId, response.error);
            return;
        }
        Res res;
        try {
            response.ParseInto(res);
        } catch (const std::exception& e) {
            Debug::LogError("Lobby reply to request " + std::to_string(requestId) + " is not a " +
                            res.GetTypeName() + ": " + e.what());
            if (errorSignal != nullptr) errorSignal->Dispatch(requestId, std::string("bad reply"));
            return;
        }
        if (responseSignal != nullptr) responseSignal->Dispatch(IResponseBase(res));
    };
}

// X+RequestCommand: hands its request record to the lobby client; the reply
// comes back as X+ResponseSignal (or LobbyErrorSignal).
template <class Res, class S>
class LobbyRequestCommand : public Command {
  public:
    IRequestBase req;
    S* responseSignal = nullptr;
    LobbyErrorSignal* lobbyErrorSignal = nullptr;

    void Inject(Injector& in) override { in(req)(responseSignal)(lobbyErrorSignal); }
    void Execute() override {
        NetworkScript* net = NetworkScript::Instance();
        if (req.message() == nullptr) {
            Debug::LogError("Lobby request command without a request record");
            return;
        }
        if (net == nullptr) {
            Debug::LogWarning("No lobby client: " + req.message()->GetTypeName() + " dropped");
            return;
        }
        const std::int32_t id = CommandBuilder::MessageId(*req.message());
        net->Request(*req.message(), LobbyReplyHandler<Res>(responseSignal, lobbyErrorSignal, id));
    }
};

}  // namespace naval
