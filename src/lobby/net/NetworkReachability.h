#pragma once

#include <cstdint>
#include <optional>

namespace naval {

// Kind of network the device is on, as the engine reports it: none, mobile data,
// local network. A desktop has no mobile data: any interface that is up (loopback
// included, so a lobby on this machine stays reachable) counts as local network.
enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
  public:
    static NetworkReachability Current();
    // Tests pin the answer; nullopt returns to the system's.
    static void SetOverride(std::optional<NetworkReachability> value);
};

}  // namespace naval
