/*
 * Typed lookups in a JSON asset that is never changed here: a missing key or a value of another
 * type gives the caller's fallback.
 */
#include "platform/engine/SettingsAsset.h"

namespace naval {

int SettingsAsset::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float SettingsAsset::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    // Accepts whole numbers too, so 2 reads as 2.0f, while GetInt turns 2.0 down.
    return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

bool SettingsAsset::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string SettingsAsset::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace naval
