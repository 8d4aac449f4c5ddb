/*
 * Keeps analytics values in one process-wide map until an event takes them.
 */
#include "foundation/CustomEventKeyMgr.h"

namespace naval {

std::map<std::string, nlohmann::ordered_json>& CustomEventKeyMgr::InfoDic() {
    static std::map<std::string, nlohmann::ordered_json> dic;
    return dic;
}

void CustomEventKeyMgr::Add(CustomEventKeyE key, nlohmann::ordered_json value) {
    // A newer value replaces one still waiting under the same key.
    InfoDic()[NameOf(key)] = std::move(value);
}

nlohmann::ordered_json CustomEventKeyMgr::Get(const std::vector<CustomEventKeyE>& keys) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (CustomEventKeyE k : keys) {
        const std::string name = NameOf(k);
        auto it = InfoDic().find(name);
        // A key with nothing waiting is left out, not sent as null.
        if (it == InfoDic().end()) continue;
        out[name] = std::move(it->second);
        // Erased so that no later event repeats it.
        InfoDic().erase(it);
    }
    return out;
}

void CustomEventKeyMgr::Release() {
    InfoDic().clear();
}

}  // namespace naval
