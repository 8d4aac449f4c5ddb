#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Object.h"

namespace naval {

// A settings asset: a JSON object of named values (".json" in the resource folder).
class SettingsAsset final : public Object {
public:
    SettingsAsset(std::string name, nlohmann::json values) : Object(std::move(name)), values_(std::move(values)) {}

    const nlohmann::json& values() const { return values_; }
    bool Has(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

private:
    nlohmann::json values_;
};

}  // namespace naval
