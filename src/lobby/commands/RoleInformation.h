#pragma once

#include <string>

#include "app/IRoleInformation.h"
#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval {

// The logged-in account and its selected role, shared by every context.
class RoleInformation final : public IRoleInformation {
  public:
    int accountId = 0;
    lobby::RoleInfo info;  // RoleId 0: no role selected yet
    std::string SystemStatement;
    // Whether the client sits in the world chat room: set by the join reply,
    // cleared when a match leaves it, so the harbour can join again.
    bool inWorldChat = false;

    bool HasRole() const override { return info.roleid() != 0; }
    std::string RoleName() const override { return info.rolename(); }
};

}  // namespace naval
