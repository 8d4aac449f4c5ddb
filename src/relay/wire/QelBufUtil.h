#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "relay/wire/QelVisualBuf.h"

namespace naval::cs_relay {

// Byte-order conversion and the line formats of the record dumps. Every function returns 0 or
// the first error of its steps.
class QelBufUtil {
  public:
    // Host order to network order of every whole unit in place (its own inverse). Bytes after
    // the last whole unit stay as they are.
    static int covertBytesOrder(std::span<uint8_t> data, int unitSize);

    static int printMultiStr(QelVisualBuf& buf, std::string_view text, int times);
    // Header line of a nested record.
    static int printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name, bool withSep);
    // Line of one scalar field.
    static int printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name,
                             std::string_view format, std::initializer_list<QelArg> args);
    // Header line of one element of a record array.
    static int printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name, int arrIdx,
                             bool withSep);
    // Head of a byte-array field; the caller appends the bytes and the separator.
    static int printArray(QelVisualBuf& buf, int indent, char sep, std::string_view name, int64_t count);
    static int printQelIP(QelVisualBuf& buf, int indent, char sep, std::string_view name, uint32_t address);

    // Indent handed to a nested record: one deeper, a negative indent stays as it is.
    static int Deeper(int indent) { return indent < 0 ? indent : indent + 1; }
};

class QelTypeUtil {
  public:
    // Dotted quad, least significant byte first.
    static int qelIP2Str(QelVisualBuf& buf, uint32_t address);
};

class QelDebug {
  public:
    static void qelTrace(std::string_view) {}
};

}  // namespace naval::cs_relay
