/*
 * Turns colour text into a Color. Text starting with '#' is read as hex digits, and other text is
 * looked up in a table of names regardless of case. Whatever fits neither form gives nullopt, so a
 * caller can tell bad text from black.
 */
#include "platform/ui/Color.h"

#include <cctype>
#include <string>

namespace naval {

namespace {

// Returns -1 for a character that is no hex digit, which ParseHtml takes as failure.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    Color color;
};

// Names must be lower case here, as the text is lowered before comparing. Green and yellow differ
// from Color::green() and Color::yellow().
constexpr Named kNames[] = {
    {"red", Color::red()},           {"green", {0, 0.5f, 0, 1}},    {"blue", Color::blue()},
    {"white", Color::white()},       {"black", Color::black()},     {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    {"clear", Color::clear()},
};

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : kNames)
            if (lower == n.name) return n.color;
        return std::nullopt;
    }
    text.remove_prefix(1);
    int v[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stops before a ninth digit would be written past v.
        if (i >= 8) return std::nullopt;
        v[i] = Hex(text[i]);
        if (v[i] < 0) return std::nullopt;
    }
    if (text.size() == 3 || text.size() == 4) {
        Color c;
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        // Times 17 doubles the digit, so 'f' gives 255 and '8' gives 136, as "88" would. With
        // three digits alpha keeps its default of 1.
        for (std::size_t i = 0; i < text.size(); ++i) *ch[i] = static_cast<float>(v[i] * 17) / 255.0f;
        return c;
    }
    if (text.size() == 6 || text.size() == 8) {
        Color c;
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        // Two digits form one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
        for (std::size_t i = 0; i < text.size() / 2; ++i)
            *ch[i] = static_cast<float>(v[2 * i] * 16 + v[2 * i + 1]) / 255.0f;
        return c;
    }
    return std::nullopt;
}

}  // namespace naval
