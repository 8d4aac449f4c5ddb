#pragma once

#include "app/contexts/SignalContext.h"

namespace naval {

// The context of a login scene (no scene of this build loads one).
class LoginContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    static constexpr std::string_view kName = "LoginContext";
    std::string_view contextName() const override { return kName; }

  protected:
    void mapBindings() override;
};

}  // namespace naval
