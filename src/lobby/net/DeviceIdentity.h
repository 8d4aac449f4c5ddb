#pragma once

#include <string>
#include <utility>

namespace naval {

// The device's unique identifier: the machine id of the system (/etc/machine-id),
// or, where there is none, a random one kept in the settings under "DeviceUniqueId".
class DeviceIdentity {
  public:
    static std::string UniqueIdentifier();
    // Stands in for the machine's identifier from now on (several clients on one machine, each
    // its own player); empty: the machine's again.
    static void SetOverride(std::string id) { override_ = std::move(id); }
    // What the lobby knows the device by: HMAC-SHA256 of the identifier under the application's
    // key, as 64 lowercase hex digits. The identifier is the device's only login credential, so
    // it never leaves the machine; the keyed hash cannot be turned back into it.
    static std::string LobbyIdentity(const std::string& uniqueId, const std::string& key);

  private:
    static inline std::string override_;
};

}  // namespace naval
