#include "relay/wire/QelBufUtil.h"

#include <algorithm>
#include <bit>

namespace naval::cs_relay {

namespace {

constexpr std::string_view kIndent = "    ";

int Indent(QelVisualBuf& buf, int indent) {
    return indent < 1 ? 0 : QelBufUtil::printMultiStr(buf, kIndent, indent);
}

}  // namespace

int QelBufUtil::covertBytesOrder(std::span<uint8_t> data, int unitSize) {
    if (unitSize < 2 || std::endian::native == std::endian::big) return 0;
    const size_t unit = static_cast<size_t>(unitSize);
    for (size_t start = 0; start + unit <= data.size(); start += unit) {
        std::reverse(data.begin() + static_cast<std::ptrdiff_t>(start),
                     data.begin() + static_cast<std::ptrdiff_t>(start + unit));
    }
    return 0;
}

int QelBufUtil::printMultiStr(QelVisualBuf& buf, std::string_view text, int times) {
    for (int i = 0; i < times; ++i) {
        if (const int r = buf.sprintf("{0}", {text}); r != 0) return r;
    }
    return 0;
}

int QelBufUtil::printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name, bool withSep) {
    if (const int r = Indent(buf, indent); r != 0) return r;
    return withSep ? buf.sprintf("{0}{1}", {name, sep}) : buf.sprintf("{0}: ", {name});
}

int QelBufUtil::printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name,
                              std::string_view format, std::initializer_list<QelArg> args) {
    if (const int r = Indent(buf, indent); r != 0) return r;
    if (const int r = buf.sprintf("{0}: ", {name}); r != 0) return r;
    if (const int r = buf.sprintf(format, args); r != 0) return r;
    return buf.sprintf("{0}", {sep});
}

int QelBufUtil::printVariable(QelVisualBuf& buf, int indent, char sep, std::string_view name, int arrIdx,
                              bool withSep) {
    if (const int r = Indent(buf, indent); r != 0) return r;
    return withSep ? buf.sprintf("{0}[{1:d}]{2}", {name, arrIdx, sep})
                   : buf.sprintf("{0}[{1:d}]: ", {name, arrIdx});
}

int QelBufUtil::printArray(QelVisualBuf& buf, int indent, char /*sep*/, std::string_view name,
                           int64_t count) {
    if (const int r = Indent(buf, indent); r != 0) return r;
    return buf.sprintf("{0}[0:{1:d}]: ", {name, count});
}

int QelBufUtil::printQelIP(QelVisualBuf& buf, int indent, char sep, std::string_view name, uint32_t address) {
    if (const int r = Indent(buf, indent); r != 0) return r;
    if (const int r = buf.sprintf("{0}: ", {name}); r != 0) return r;
    if (const int r = QelTypeUtil::qelIP2Str(buf, address); r != 0) return r;
    return buf.sprintf("{0}", {sep});
}

int QelTypeUtil::qelIP2Str(QelVisualBuf& buf, uint32_t address) {
    return buf.sprintf("{0:d}.{1:d}.{2:d}.{3:d}",
                       {address & 0xFF, (address >> 8) & 0xFF, (address >> 16) & 0xFF, address >> 24});
}

}  // namespace naval::cs_relay
