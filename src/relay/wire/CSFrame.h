#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "relay/wire/CSInput.h"
#include "relay/wire/QelRecord.h"

namespace naval::cs_relay {

// One numbered logic frame: the inputs of all players for it.
class CSFrame final : public QelRecord<CSFrame> {
  public:
    static constexpr uint32_t CLASS_ID = 20;
    static constexpr size_t kMaxInputs = 100;

    using QelRecord<CSFrame>::unpack;
    using QelRecord<CSFrame>::visualize;

    // Reads one frame from the start of the first `size` bytes of `buffer`; `usedSize` gets the
    // bytes consumed, also when reading fails. An absent or empty array or one shorter than
    // `size` is refused with QEL_ERR_INVALID_BUFFER_PARAMETER. A record read before ends as a new
    // one would, whatever the bytes.
    int unpack(std::span<const uint8_t> buffer, int32_t size, int32_t& usedSize, uint32_t cutVer);
    // The dump as a new text.
    int visualize(std::string& out, int indent, char sep) const;

    uint32_t dwFrameNo = 0;
    uint8_t bInputCount = 0;
    std::vector<CSInput> astInput = std::vector<CSInput>(1);

    template <class W>
    void Walk(W& w) {
        w.Field("dwFrameNo", dwFrameNo);
        w.Array("bInputCount", bInputCount, kMaxInputs, "astInput", astInput);
    }
};

}  // namespace naval::cs_relay
