/*
 * Passes the relay SDK's connection, ready and error events on as the client interface's own.
 */
#include "battle/loop/RelayLockstepClient.h"

namespace naval {

RelayLockstepClient::RelayLockstepClient(libKandrel::Logger* logger) : sdk_(logger) {
    // Handlers capture `this`: the object must not move while sdk_ can raise.
    sdk_.OnConnected.Add([this] { OnConnected.Raise(); });
    sdk_.OnSelfReady.Add([this] { OnSelfReady.Raise(); });
    sdk_.OnEverybodyReady.Add([this] { OnEverybodyReady.Raise(); });
    sdk_.OnError.Add([this](libKandrel::ErrorID id, int param) { OnError.Raise(id, param); });
}

}  // namespace naval
