#pragma once

#include "foundation/diagnostics/LogData.h"

namespace naval {

// Where captured messages go. Log may be called from any thread.
class ILogOutput {
  public:
    virtual ~ILogOutput() = default;
    virtual void Log(const LogData& data) = 0;
    virtual void Close() = 0;
};

}  // namespace naval
