#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace naval::cs_relay {

// One argument of a composite format: an integer that remembers its width and signedness (so
// that a negative byte prints as two hexadecimal digits), or a text.
struct QelArg {
    enum class Kind { Signed, Unsigned, Text, Char };

    template <std::integral T>
    QelArg(T v) {  // NOLINT(google-explicit-constructor)
        bytes = sizeof(T);
        if constexpr (std::is_signed_v<T>) {
            kind = Kind::Signed;
            s = v;
        } else {
            kind = Kind::Unsigned;
            u = v;
        }
    }
    QelArg(char c) : kind(Kind::Char), ch(c) {}                  // NOLINT
    QelArg(const char* t) : kind(Kind::Text), text(t) {}         // NOLINT
    QelArg(std::string_view t) : kind(Kind::Text), text(t) {}    // NOLINT
    QelArg(const std::string& t) : kind(Kind::Text), text(t) {}  // NOLINT

    Kind kind = Kind::Text;
    int64_t s = 0;
    uint64_t u = 0;
    int bytes = 8;
    std::string_view text;
    char ch = 0;
};

// Text target of the record dumps.
class QelVisualBuf {
  public:
    // Appends `format` with its composite placeholders ({n}, {n:d}, {n:x2}, ...) filled from args.
    // A malformed format or a missing argument prints "Error: <reason>" to standard output,
    // appends nothing and returns QEL_ERR_INVALID_FORMAT.
    int sprintf(std::string_view format, std::initializer_list<QelArg> args);

    const std::string& getVisualBuf() const { return visualBuf; }

  private:
    std::string visualBuf;
};

}  // namespace naval::cs_relay
