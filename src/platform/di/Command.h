#pragma once

#include "platform/di/Injector.h"

namespace naval {

// A command runs once per dispatch of the signal it is bound to: made fresh,
// injected (the signal's arguments by type, then the context's bindings),
// executed, and destroyed when Execute returns. Work that must outlive Execute
// (a reply callback) captures by value what it needs.
class Command : public Injectable {
  public:
    virtual void Execute() = 0;
};

}  // namespace naval
