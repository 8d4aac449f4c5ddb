#pragma once

#include <string>

namespace naval {

// Floating messages of the harbour screens: the scene's message panel when
// there is one, else the floating-message manager, else the log.
class HarbourMessage {
  public:
    static void Show(const std::string& text);
};

}  // namespace naval
