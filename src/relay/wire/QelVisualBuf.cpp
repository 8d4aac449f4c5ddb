/*
 * Fills composite placeholders from typed arguments and appends the finished text to the dump
 * buffer. sprintf gathers the arguments and calls Compose, which copies literal text, resolves
 * doubled braces and hands each placeholder to FormatOne. Both helpers return the text and the
 * reason for a failure by reference, and the first error ends the walk. Compose may leave partial
 * output behind, so sprintf works on a scratch string and appends it only after complete success.
 */
#include "relay/wire/QelVisualBuf.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "relay/wire/QelError.h"

namespace naval::cs_relay {

namespace {

// An empty suffix prints an integer in decimal without padding. Every check runs before the first
// append, so a false return leaves out as it was.
bool FormatOne(const QelArg& arg, std::string_view suffix, std::string& out, std::string& why) {
    char kind = 0;
    int width = 0;
    if (!suffix.empty()) {
        kind = suffix[0];
        if (kind != 'd' && kind != 'D' && kind != 'x' && kind != 'X') {
            why = "unsupported format suffix '" + std::string(suffix) + "'";
            return false;
        }
        for (char c : suffix.substr(1)) {
            // Testing width before the multiplication keeps it at 99 or less.
            if (c < '0' || c > '9' || width > 9) {  // at most two digits
                why = "bad precision in '" + std::string(suffix) + "'";
                return false;
            }
            width = width * 10 + (c - '0');
        }
    }
    if (arg.kind == QelArg::Kind::Text || arg.kind == QelArg::Kind::Char) {
        if (kind != 0) {
            why = "numeric format applied to text";
            return false;
        }
        if (arg.kind == QelArg::Kind::Char) {
            out += arg.ch;
        } else {
            out += arg.text;
        }
        return true;
    }
    const bool hex = kind == 'x' || kind == 'X';
    uint64_t magnitude = 0;
    bool negative = false;
    if (hex) {
        // Negative values print as the two's-complement bits of their own width.
        magnitude = arg.kind == QelArg::Kind::Signed ? static_cast<uint64_t>(arg.s) : arg.u;
        // Widening a negative value set its upper bytes, so an int8_t of -1 is cut back to 0xff
        // here. Eight-byte values skip the mask because shifting a 64-bit one by 64 is undefined.
        if (arg.bytes < 8) magnitude &= (uint64_t{1} << (8 * arg.bytes)) - 1;
    } else if (arg.kind == QelArg::Kind::Signed) {
        negative = arg.s < 0;
        // Negating in unsigned arithmetic also covers the smallest int64_t, whose positive
        // counterpart does not fit in that type.
        magnitude = negative ? 0 - static_cast<uint64_t>(arg.s) : static_cast<uint64_t>(arg.s);
    } else {
        magnitude = arg.u;
    }
    // The largest uint64_t needs 20 decimal digits, so the conversion cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude, hex ? 16 : 10).ptr;
    std::string text(digits, end);
    if (kind == 'X') {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (negative) out += '-';
    // The sign is not counted in the width: -3 with d2 gives -03.
    if (text.size() < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - text.size(), '0');
    out += text;
    return true;
}

bool Compose(std::string_view format, const std::vector<const QelArg*>& args, std::string& out,
             std::string& why) {
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            why = "unmatched '}'";
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The nearest closing brace ends the placeholder. In {{{3}}} the first two braces are
        // already a literal one, {3} is filled in, and the last two become the closing literal.
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            why = "unterminated placeholder";
            return false;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        const size_t colon = body.find(':');
        const std::string_view index = body.substr(0, colon);
        const std::string_view suffix =
            colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        size_t n = 0;
        // At most six digits keep n below one million, so the sum cannot overflow.
        if (index.empty() || index.size() > 6) {
            why = "bad placeholder index";
            return false;
        }
        for (char d : index) {
            if (d < '0' || d > '9') {
                why = "bad placeholder index";
                return false;
            }
            n = n * 10 + static_cast<size_t>(d - '0');
        }
        if (n >= args.size()) {
            why = "placeholder " + std::to_string(n) + " has no argument";
            return false;
        }
        if (!FormatOne(*args[n], suffix, out, why)) return false;
        // Lands on the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return true;
}

}  // namespace

int QelVisualBuf::sprintf(std::string_view format, std::initializer_list<QelArg> args) {
    if (format.data() == nullptr) {
        std::printf("Error: format is null\n");
        return QelError::QEL_ERR_ARGUMENT_NULL_EXCEPTION;
    }
    std::vector<const QelArg*> list;
    list.reserve(args.size());
    // Pointers suffice because the caller's argument list outlives this call.
    for (const QelArg& a : args) list.push_back(&a);
    std::string out;
    std::string why;
    if (!Compose(format, list, out, why)) {
        std::printf("Error: %s\n", why.c_str());
        return QelError::QEL_ERR_INVALID_FORMAT;
    }
    visualBuf += out;
    return QelError::QEL_NO_ERROR;
}

}  // namespace naval::cs_relay
