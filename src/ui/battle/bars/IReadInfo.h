#pragma once

#include <string>

namespace naval {

// The cast bar inside an overhead widget: the HUD's cast bar component implements it.
class IReadInfo {
  public:
    virtual void SetRead(const std::string& skillName, float current, float max) = 0;

  protected:
    ~IReadInfo() = default;
};

}  // namespace naval
