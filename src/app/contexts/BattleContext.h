#pragma once

#include "app/contexts/SignalContext.h"

namespace naval {

// The context of the battle scenes, their "_T" variants and the tutorial scene.
class BattleContext final : public SignalContext {
  public:
    using SignalContext::SignalContext;
    static constexpr std::string_view kName = "BattleContext";
    std::string_view contextName() const override { return kName; }

  protected:
    void mapBindings() override;
};

}  // namespace naval
