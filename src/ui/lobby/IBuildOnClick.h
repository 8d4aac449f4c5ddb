#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ClassRegistry.h"

namespace naval {

// A building's function, created by the name in its "Building" row.
class IBuildOnClick {
  public:
    virtual ~IBuildOnClick() = default;
    virtual void OpenFunc() = 0;
    virtual void UpgradeBuild() = 0;

    static constexpr const char* kNamespace = "vorlith.mvcs.";
    // The handler classes by full name ("vorlith.mvcs." + ClickEvent).
    static ClassRegistry<IBuildOnClick>& Classes();
    // The handler of a row's ClickEvent; null for a name without a class.
    static std::unique_ptr<IBuildOnClick> Create(std::string_view clickEvent);
};

// The tavern: opens the tavern window; upgrades through the upgrade window.
class OnPub final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

class OnDock final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

class OnMatch final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

// The workshop: switches the menu to the upgrade mode.
class OnBuild final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

class OnAdventure final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

class OnRank final : public IBuildOnClick {
  public:
    void OpenFunc() override;
    void UpgradeBuild() override;
};

}  // namespace naval
