/*
 * Publishes the first started manager through a static pointer and tells whether a name is listed
 * for logging.
 */
#include "foundation/ceshinamemanager.h"

#include <algorithm>

namespace naval::vorlith::mvcs {

ceshinamemanager* ceshinamemanager::Instance = nullptr;

ceshinamemanager::~ceshinamemanager() {
    // A later instance that goes away leaves the registered one in place.
    if (Instance == this) Instance = nullptr;
}

void ceshinamemanager::Start() {
    if (!Instance) Instance = this;
}

// A destroyed manager must not stay reachable through Instance.
void ceshinamemanager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool ceshinamemanager::CanLogToName(const std::string& name) const {
    // Names must match exactly; nothing matches while isEnable is off.
    return isEnable && std::find(ceshinameList.begin(), ceshinameList.end(), name) != ceshinameList.end();
}

}  // namespace naval::vorlith::mvcs
