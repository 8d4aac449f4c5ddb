/*
 * Answers from a pinned value if there is one, otherwise from the system's interface list, read
 * afresh at each call.
 */
#include "lobby/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace naval {
namespace {

// Holds the pinned enum value, or -1 for none; the enum starts at 0, so -1 cannot be mistaken for
// a member.
std::atomic<int> g_override{-1};

}  // namespace

NetworkReachability Reachability::Current() {
    if (const int o = g_override.load(); o >= 0) return static_cast<NetworkReachability>(o);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // One interface that is both up and running is enough, and the walk stops there.
    for (ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next)
        up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    g_override = value ? static_cast<int>(*value) : -1;
}

}  // namespace naval
