#pragma once

#include "app/windows/WindowView.h"

namespace naval {

// Base of the tooltip windows: a tip never takes pointer hits, so the tip
// under the pointer cannot end the hover that opened it.
class UITipsBase : public WindowView {
  public:
    virtual void init();
};

}  // namespace naval
