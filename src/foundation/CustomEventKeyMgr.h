#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/CustomEventE.h"

namespace naval {

// Values collected by key name, waiting for the first event that lists the key.
class CustomEventKeyMgr {
  public:
    static void Add(CustomEventKeyE key, nlohmann::ordered_json value);
    // The values of the keys, in key order; each one taken out of InfoDic.
    static nlohmann::ordered_json Get(const std::vector<CustomEventKeyE>& keys);
    static void Release();

    static std::map<std::string, nlohmann::ordered_json>& InfoDic();
};

}  // namespace naval
