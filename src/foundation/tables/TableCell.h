#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "math/FInt.h"

namespace naval {

// Conversions of one table cell to a field value. Numbers are read in the C
// locale whatever the process locale is (std::from_chars), so every device
// parses the same bits; blanks around a number are allowed, a leading "+" too.
// Each numeric conversion returns false, leaving `out` unchanged, when the
// text is no number of that type or lies outside its range.
namespace TableCell {

bool ToInt32(std::string_view text, std::int32_t& out);
bool ToUInt8(std::string_view text, std::uint8_t& out);
// Finite values only: "nan", "inf" and numbers beyond the type's range fail.
bool ToFloat(std::string_view text, float& out);
bool ToDouble(std::string_view text, double& out);
// Read as a 64-bit float, then converted to fixed point; also fails when the
// value lies outside the range of `FInt` instead of saturating.
bool ToFInt(std::string_view text, FInt& out);
// "True"/"False" in any letter case; otherwise "否" and "0" are false and any
// other text true. Never fails.
bool ToFlag(std::string_view text);
// "\n" pairs become line feeds, doubled quotes one quote, then one pair of
// enclosing quotes is removed from a text of at least three characters.
std::string ToText(std::string_view text);
// The same into `out`, without a text in between for the common plain cell.
void AssignText(std::string& out, std::string_view text);

std::string_view Trim(std::string_view text);

}  // namespace TableCell
}  // namespace naval
