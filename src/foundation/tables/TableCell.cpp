#include "foundation/tables/TableCell.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace naval::TableCell {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The number text without blanks and without a leading "+" (from_chars takes
// only "-"); empty when nothing is left or a sign stands alone.
std::string_view NumberText(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
    }
    return text;
}

template <class T>
bool FromChars(std::string_view text, T& out) {
    text = NumberText(text);
    if (text.empty()) return false;
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        // General format only: no hexadecimal floats; "inf" and "nan" are
        // rejected below.
        r = std::from_chars(text.data(), end, value, std::chars_format::general);
    } else {
        r = std::from_chars(text.data(), end, value, 10);
    }
    if (r.ec != std::errc{} || r.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (s.find(from) == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    if (pos == 0) return;
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {
// A cell of at most nine digits after an optional "-", nothing else: the most common number
// cell, read without the general path (whose answer it always equals); false for any other.
bool PlainInt(std::string_view text, std::int32_t& out) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    if (text.size() <= first || text.size() - first > 9) return false;
    std::int32_t v = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (d > 9) return false;
        v = v * 10 + static_cast<std::int32_t>(d);
    }
    out = negative ? -v : v;
    return true;
}
}  // namespace

bool ToInt32(std::string_view text, std::int32_t& out) {
    return PlainInt(text, out) || FromChars(text, out);
}

bool ToUInt8(std::string_view text, std::uint8_t& out) {
    std::int32_t v = 0;
    if (!FromChars(text, v) || v < 0 || v > 255) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

bool ToFloat(std::string_view text, float& out) {
    // Up to seven digits and no sign: an integer every float holds exactly, as the general path reads it.
    std::int32_t whole = 0;
    if (text.size() <= 7 && !text.empty() && text.front() != '-' && PlainInt(text, whole)) {
        out = static_cast<float>(whole);
        return true;
    }
    return FromChars(text, out);
}

bool ToDouble(std::string_view text, double& out) {
    return FromChars(text, out);
}

bool ToFInt(std::string_view text, FInt& out) {
    double d = 0.0;
    if (!FromChars(text, d)) return false;
    // 2^31 itself already overflows the 31 whole bits.
    if (!(d < 2147483648.0 && d >= -2147483648.0)) return false;
    out = FInt::FromDouble(d);
    return true;
}

bool ToFlag(std::string_view text) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return !(text == "否" || text == "0");
}

namespace {

bool Plain(std::string_view text) {
    return text.find('\\') == std::string_view::npos && text.find('"') == std::string_view::npos;
}

}  // namespace

std::string ToText(std::string_view text) {
    if (Plain(text)) return std::string(text);
    std::string s(text);
    ReplaceAll(s, "\\n", "\n");
    ReplaceAll(s, "\"\"", "\"");
    if (s.size() >= 3 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

void AssignText(std::string& out, std::string_view text) {
    if (Plain(text))
        out.assign(text);
    else
        out = ToText(text);
}

}  // namespace naval::TableCell
