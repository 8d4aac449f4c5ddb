#pragma once

#include "lobby/commands/LobbyRecord.h"
#include "platform/di/Command.h"
#include "platform/engine/Debug.h"

namespace naval {

// Base of the response commands: `res` is the reply or push; Reply() is it as
// Res, or null (logged) when the signal carried something else.
template <class Res>
class LobbyResponseCommand : public Command {
  public:
    IResponseBase res;

    void Inject(Injector& in) override { in(res); }

  protected:
    const Res* Reply() const {
        const Res* r = res.As<Res>();
        if (r == nullptr) Debug::LogWarning(Res().GetTypeName() + " expected; nothing done");
        return r;
    }
};

}  // namespace naval
