#pragma once

#include "app/contexts/SignalContext.h"

namespace naval {

// The context of the root context of the start scene "Main Scene"; it lives for the whole run.
class MainContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    static constexpr std::string_view kName = "MainContext";
    std::string_view contextName() const override { return kName; }

  protected:
    void mapBindings() override;
};

}  // namespace naval
