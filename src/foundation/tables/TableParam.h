#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/tables/TableCell.h"
#include "math/FInt.h"

namespace naval {

// Typed reads of free-form parameter cells (capture-point functions, guide
// steps): numbers convert or give nothing, texts pass through, flags follow
// the flag rule of the cell syntax.
namespace TableParam {

template <class T>
std::optional<T> Convert(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return TableCell::ToFlag(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else {
        T v{};
        bool ok = false;
        if constexpr (std::is_same_v<T, int>)
            ok = TableCell::ToInt32(text, v);
        else if constexpr (std::is_same_v<T, float>)
            ok = TableCell::ToFloat(text, v);
        else if constexpr (std::is_same_v<T, double>)
            ok = TableCell::ToDouble(text, v);
        else if constexpr (std::is_same_v<T, FInt>)
            ok = TableCell::ToFInt(text, v);
        else
            static_assert(!sizeof(T), "no table parameter of this kind");
        if (!ok) return std::nullopt;
        return v;
    }
}

}  // namespace TableParam
}  // namespace naval
