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

  private:
    static inline std::string override_;
};

}  // namespace naval
