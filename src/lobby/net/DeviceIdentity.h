#pragma once

#include <string>

namespace naval {

// The device's unique identifier: the machine id of the system (/etc/machine-id),
// or, where there is none, a random one kept in the settings under "DeviceUniqueId".
class DeviceIdentity {
  public:
    static std::string UniqueIdentifier();
};

}  // namespace naval
