#pragma once

#include "app/contexts/SignalContext.h"

namespace naval {

// The context of the newer lobby scene (no scene of this build loads one).
class NewLobbyContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    static constexpr std::string_view kName = "NewLobbyContext";
    std::string_view contextName() const override { return kName; }

  protected:
    void mapBindings() override;
};

}  // namespace naval
