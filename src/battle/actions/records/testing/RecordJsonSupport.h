#pragma once

// Conversions of record member values to the generator's dump form, used by the generated ToJson.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/actions/records/RecordTypes.h"

namespace naval::testing {

// Brings this namespace into the lookup of the generated ToJson overloads from the templates below.
struct JsonTag {};

inline nlohmann::json Json(int32_t v) {
    return v;
}
inline nlohmann::json Json(bool v) {
    return v;
}
inline nlohmann::json Json(const NullableString& v) {
    return v.IsNull() ? nlohmann::json() : nlohmann::json(v.str());
}
inline nlohmann::json Json(FInt v) {
    return v.RawValue();
}

inline nlohmann::json Json(const std::vector<int32_t>& v) {
    return v;
}

template <typename E>
requires std::is_enum_v<E> nlohmann::json Json(E v) {
    return static_cast<int64_t>(v);
}

template <typename T>
nlohmann::json Json(const std::unique_ptr<T>& v) {
    return v ? ToJson(*v, JsonTag{}) : nlohmann::json();
}

template <typename T>
nlohmann::json Json(const RecordList<T>& list) {
    if (list.isNull) return nullptr;
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : list) items.push_back(Json(item));
    return items;
}

}  // namespace naval::testing
