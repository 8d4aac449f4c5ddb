#pragma once

#include <string>

namespace naval {

// The logged-in account's role model as this layer sees it. The lobby layer
// binds its model under this type; until then a model without a role is bound.
class IRoleInformation {
  public:
    virtual ~IRoleInformation() = default;
    // Whether a role was selected.
    virtual bool HasRole() const = 0;
    // The selected role's name; empty without a role.
    virtual std::string RoleName() const = 0;
};

// The bound model until the lobby layer installs its own.
class EmptyRoleInformation final : public IRoleInformation {
  public:
    bool HasRole() const override { return false; }
    std::string RoleName() const override { return {}; }
};

}  // namespace naval
