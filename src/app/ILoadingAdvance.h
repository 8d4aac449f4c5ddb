#pragma once

#include <string>

namespace naval {

// The battle roles made in advance while the loading window runs. The role
// layer installs its pre-creation manager through AppHooks.
class ILoadingAdvance {
  public:
    virtual ~ILoadingAdvance() = default;
    // The scene about to load (its war level decides the roles).
    virtual void SetAdvanceInfo(const std::string& sceneName) = 0;
    // Roles still to make; each creation lowers it.
    virtual int GetAdvanceNum() = 0;
    // Starts making them (in the new scene).
    virtual void ToDo() = 0;
};

}  // namespace naval
