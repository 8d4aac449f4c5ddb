#include "platform/engine/LogText.h"

#include <algorithm>

#include "platform/engine/LogLine.h"

namespace naval::LogText {

namespace {

unsigned char At(std::string_view t, std::size_t i) {
    return static_cast<unsigned char>(t[i]);
}

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Back from a cut inside `t` to the start of the character it falls in (at most 3 steps for
// UTF-8, so a run of stray continuation bytes does not swallow the text before it).
std::size_t CharacterStart(std::string_view t, std::size_t cut) {
    for (int k = 0; k < 3 && cut > 0 && Continuation(At(t, cut)); ++k) --cut;
    return cut;
}

// Control characters by code point; the tab stays, it separates table cells.
bool Printable(char32_t cp) {
    if (cp == '\t') return true;
    if (cp < 0x20 || cp == 0x7F) return false;
    return cp < 0x80 || cp > 0x9F;
}

char32_t Decode(std::string_view t, std::size_t n) {
    const unsigned char c = At(t, 0);
    if (n == 1) return c;
    char32_t cp = c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (At(t, i) & 0x3F);
    return cp;
}

void Hex(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
}

}  // namespace

std::size_t SequenceLength(std::string_view t) {
    if (t.empty()) return 0;
    const unsigned char c = At(t, 0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (t.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if (!Continuation(At(t, i))) return 0;
    const char32_t cp = Decode(t, n);
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

std::string Escape(std::string_view text) {
    std::string out;
    EscapeInto(text, out);
    return out;
}

void EscapeInto(std::string_view text, std::string& out) {
    // Most lines are clean: find the first byte that needs escaping before copying,
    // with printable ASCII taken a byte at a time without decoding.
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = At(text, i);
        if ((c >= 0x20 && c < 0x7F) || c == '\t') {
            ++i;
            continue;
        }
        const std::size_t n = SequenceLength(text.substr(i));
        if (n == 0 || !Printable(Decode(text.substr(i), n))) break;
        i += n;
    }
    out.assign(text.substr(0, i));
    if (i == text.size()) return;
    out.reserve(text.size() + 16);
    while (i < text.size()) {
        const std::size_t n = SequenceLength(text.substr(i));
        if (n == 0) {
            Hex(out, At(text, i));
            ++i;
            continue;
        }
        if (!Printable(Decode(text.substr(i), n))) {
            for (std::size_t k = 0; k < n; ++k) Hex(out, At(text, i + k));
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
}

std::string Utf8WithReplacement(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes.substr(i));
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Clip(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    const std::size_t cut = CharacterStart(text, maxBytes);
    return std::string(text.substr(0, cut)) + "…(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace naval::LogText

namespace naval {

LogLine& LogLine::operator<<(std::string_view text) {
    if (cut_) return *this;
    const std::size_t room = kCapacity - size_;
    std::size_t take = std::min(room, text.size());
    if (take < text.size()) {
        cut_ = true;
        take = LogText::CharacterStart(text, take);
    }
    std::copy_n(text.data(), take, buffer_ + size_);
    size_ += take;
    return *this;
}

}  // namespace naval
