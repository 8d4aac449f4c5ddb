#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace naval {

// The animation parameters an object's scripts set for its clips to read; floats only.
class Animator final : public Component {
  public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const {
        const auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }

    static void RegisterType();

  private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace naval
