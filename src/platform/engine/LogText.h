#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace naval {

// Text from outside (a table cell, a server's error text, a file name) on its way
// into a log line.
namespace LogText {

// The text with every byte that is not printable UTF-8 written as \xNN: invalid
// sequences, NUL and the other control characters (tab excepted), DEL and the C1
// controls. Printable text, Chinese included, passes unchanged, so one message is
// always one line and cannot move the terminal's cursor.
std::string Escape(std::string_view text);
// The same into `out`, which keeps its storage (the log writes every line through one buffer).
void EscapeInto(std::string_view text, std::string& out);

// The bytes read as UTF-8, each invalid byte replaced by U+FFFD.
std::string Utf8WithReplacement(std::string_view bytes);

// At most `maxBytes` of the text, cut at a character boundary, followed by
// "…(N bytes)" when something was cut.
std::string Clip(std::string_view text, std::size_t maxBytes = 80);

// The length of the valid UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t SequenceLength(std::string_view text);

}  // namespace LogText
}  // namespace naval
