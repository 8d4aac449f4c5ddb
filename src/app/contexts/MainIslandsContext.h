#pragma once

#include "app/contexts/SignalContext.h"

namespace naval {

// The context of the harbour scene "MainIslands".
class MainIslandsContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    static constexpr std::string_view kName = "MainIslandsContext";
    std::string_view contextName() const override { return kName; }

  protected:
    void mapBindings() override;
};

}  // namespace naval
