#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Draw order of an interface piece: its own canvas sorting (isUI) or the
// sorting order of every renderer on it and its active descendants, drawn by
// the "UICamera".
class UIDepth final : public Component {
  public:
    int order = 0;
    bool isUI = false;

    // The start step; the tavern calls it again on its card effects.
    void Apply();

    static void RegisterType();

  protected:
    void Start() override { Apply(); }
};

}  // namespace naval
