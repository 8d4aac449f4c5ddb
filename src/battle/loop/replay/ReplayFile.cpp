/*
 * Turns a battle's header and relayed frames into bytes and back. EncodeHead gives the start of a
 * file and AppendFrame adds one record per call. On the way back Load hands the file's content to
 * Read, which checks the lengths once and notes where each whole frame starts. Frame later decodes
 * a single record from those offsets without checking again, so AppendFrame, Read and Frame must
 * follow the same layout and change together.
 */
#include "battle/loop/replay/ReplayFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/files/RegularFile.h"

namespace naval {

namespace {

// Shifts instead of copying memory, so the order does not depend on the host: 258 goes out as 2,
// 1, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
// would run into the sign bit. The caller makes sure that four bytes are there.
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The bytes the frame declares, bounded by what it holds.
size_t Count(uint8_t declared, size_t held) {
    return std::min<size_t>(declared, held);
}

}  // namespace

std::vector<uint8_t> ReplayFile::EncodeHead(const LockStepReplayInfo& info, std::string& error) {
    const std::vector<uint8_t> record = info.ProtoSerialize();
    if (record.size() > kMaxHeaderBytes) {
        error = "the replay header of room " + std::to_string(info.RoomId) + " is " +
                std::to_string(record.size()) + " bytes, more than " + std::to_string(kMaxHeaderBytes);
        return {};
    }
    std::vector<uint8_t> out;
    out.reserve(record.size() + 2);
    // Low byte first: a record of 300 bytes is written as 44, 1. The limit above keeps the length
    // within these two bytes.
    out.push_back(static_cast<uint8_t>(record.size()));
    out.push_back(static_cast<uint8_t>(record.size() >> 8));
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

void ReplayFile::AppendFrame(const cs_relay::CSFrame& frame, uint32_t frameNumber,
                             std::vector<uint8_t>& out) {
    PutU32(out, frameNumber);
    // The bounded count is written, not the declared one: a frame that declares 3 inputs and holds
    // 2 writes 2, so a reader finds as many inputs as the count promises.
    const size_t inputs = Count(frame.bInputCount, frame.astInput.size());
    out.push_back(static_cast<uint8_t>(inputs));
    for (size_t k = 0; k < inputs; ++k) {
        const cs_relay::CSInput& in = frame.astInput[k];
        const size_t b = Count(in.bByteCount, in.szByte.size());
        out.push_back(static_cast<uint8_t>(b));
        // An input without state bytes ends here: no event count follows, and events it may hold
        // are not recorded. Read and Frame skip at the same place.
        if (b == 0) continue;
        out.insert(out.end(), in.szByte.begin(), in.szByte.begin() + static_cast<std::ptrdiff_t>(b));
        const size_t events = Count(in.bEventCount, in.astEvent.size());
        out.push_back(static_cast<uint8_t>(events));
        for (size_t e = 0; e < events; ++e) {
            const cs_relay::CSInputEvent& ev = in.astEvent[e];
            const size_t m = Count(ev.bByteCount, ev.szByte.size());
            out.push_back(static_cast<uint8_t>(m));
            // A reader must make the same test: after a count of 1 or 2 the next byte already
            // belongs to whatever follows the event.
            if (m > 2)
                out.insert(out.end(), ev.szByte.begin(), ev.szByte.begin() + static_cast<std::ptrdiff_t>(m));
        }
    }
}

bool ReplayRecording::Load(const std::filesystem::path& file, std::string& error, std::string& warning) {
    const std::string name = file.string();
    std::string why;
    // Bounded by what a battle can record.
    const std::optional<std::string> content = RegularFile::Read(file, why, ReplayFile::kMaxFileBytes);
    if (!content) {
        error = "replay file " + why;
        return false;
    }
    std::vector<uint8_t> bytes(content->begin(), content->end());
    return Read(std::move(bytes), name, error, warning);
}

// Parses into locals and sets the members at the very end, so a failed read leaves an earlier
// recording as it was. `warning` is written for a cut file and otherwise left as the caller passed
// it.
bool ReplayRecording::Read(std::vector<uint8_t> bytes, const std::string& name, std::string& error,
                           std::string& warning) {
    const std::string file = "replay file " + name;
    if (bytes.size() < 2) {
        error = file + ": " + std::to_string(bytes.size()) + " bytes, shorter than the header length field";
        return false;
    }
    const size_t headLength = static_cast<size_t>(bytes[0]) | static_cast<size_t>(bytes[1]) << 8;
    if (headLength > ReplayFile::kMaxHeaderBytes) {
        error = file + ": a header length of " + std::to_string(headLength) + " bytes is more than " +
                std::to_string(ReplayFile::kMaxHeaderBytes);
        return false;
    }
    // The size is at least 2 here, so the subtraction cannot wrap.
    if (headLength > bytes.size() - 2) {
        error = file + ": the header of " + std::to_string(headLength) + " bytes runs past the end at byte " +
                std::to_string(bytes.size());
        return false;
    }
    LockStepReplayInfo info;
    std::string why;
    if (!info.Parse(std::span(bytes).subspan(2, headLength), why)) {
        error = file + ": " + why;
        return false;
    }
    if (info.AllPlayerId.empty()) {
        error = file + ": the header names no players";
        return false;
    }
    // Compares each seat with those before it, so the message gives the lower seat first: ids 16,
    // 17, 16 report seats 0 and 2.
    for (size_t i = 0; i < info.AllPlayerId.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (info.AllPlayerId[i] == info.AllPlayerId[j]) {
                error = file + ": player id " + std::to_string(info.AllPlayerId[i]) + " holds seats " +
                        std::to_string(j) + " and " + std::to_string(i);
                return false;
            }

    std::vector<uint32_t> offsets;
    const size_t size = bytes.size();
    size_t pos = 2 + headLength;
    size_t cut = 0;
    // `pos` never passes `size`, which keeps this unsigned subtraction from wrapping; every
    // advance below is checked first.
    while (size - pos >= ReplayFile::kFrameHeadBytes) {
        const size_t start = pos;
        const uint32_t number = GetU32(&bytes[pos]);
        const size_t inputs = bytes[pos + 4];
        pos += ReplayFile::kFrameHeadBytes;
        const std::string where = "frame " + std::to_string(number) + " at byte " + std::to_string(start);
        // offsets.size() is the number the next frame must carry. After frames 0 and 1 it is 2: a
        // 1 is reported as a repeat, a 4 as missing frames.
        if (number != offsets.size()) {
            error = file + ": " + where + " follows " +
                    (offsets.empty() ? std::string("the header (the first frame is 0)")
                                     : "frame " + std::to_string(offsets.size() - 1)) +
                    (number < offsets.size() ? ": a frame number repeats" : ": frames are missing");
            return false;
        }
        if (offsets.size() >= ReplayFile::kMaxFrames) {
            error = file + ": more than " + std::to_string(ReplayFile::kMaxFrames) + " frames";
            return false;
        }
        if (inputs > info.AllPlayerId.size()) {
            error = file + ": " + where + " has " + std::to_string(inputs) + " inputs for " +
                    std::to_string(info.AllPlayerId.size()) + " players";
            return false;
        }
        bool whole = true;
        // Tells whether n more bytes are there, and marks the frame as cut when they are not.
        const auto need = [&](size_t n) {
            if (size - pos >= n) return true;
            whole = false;
            return false;
        };
        for (size_t k = 0; k < inputs && whole; ++k) {
            if (!need(1)) break;
            const size_t b = bytes[pos++];
            if (b == 0) continue;
            // One more than the state bytes, because the event count behind them is read without a
            // check of its own.
            if (!need(b + 1)) break;
            pos += b;
            const size_t events = bytes[pos++];
            for (size_t e = 0; e < events && whole; ++e) {
                // This break leaves the event loop alone; `whole`, now false, stops the input
                // loop.
                if (!need(1)) break;
                const size_t m = bytes[pos++];
                if (m > 2) {
                    if (!need(m)) break;
                    pos += m;
                }
            }
        }
        // The cut frame's start is not added to the offsets, so Frame cannot reach it.
        if (!whole) {
            cut = size - start;
            warning = file + ": the file ends inside " + where + "; it plays up to frame " +
                      (offsets.empty() ? std::string("none") : std::to_string(offsets.size() - 1));
            break;
        }
        offsets.push_back(static_cast<uint32_t>(start));
    }
    // Here 1 to 4 bytes are left, too few for a frame head. A frame cut further in has already set
    // `cut`, to 5 or more.
    if (cut == 0 && pos < size) {
        cut = size - pos;
        warning = file + ": " + std::to_string(cut) + " bytes after frame " +
                  (offsets.empty() ? std::string("none") : std::to_string(offsets.size() - 1)) +
                  " are no whole frame header; the recording ends there";
    }
    info_ = std::move(info);
    bytes_ = std::move(bytes);
    offsets_ = std::move(offsets);
    cutBytes_ = cut;
    return true;
}

// Walks the record with a bare pointer, relying on Read having proved that it lies whole inside
// the bytes. An index past the end gives a default frame, not an error.
cs_relay::CSFrame ReplayRecording::Frame(size_t i) const {
    cs_relay::CSFrame frame;
    if (i >= offsets_.size()) return frame;
    const uint8_t* p = bytes_.data() + offsets_[i];
    frame.dwFrameNo = GetU32(p);
    frame.bInputCount = p[4];
    p += ReplayFile::kFrameHeadBytes;
    frame.astInput.assign(frame.bInputCount, cs_relay::CSInput{});
    for (cs_relay::CSInput& in : frame.astInput) {
        in.bByteCount = *p++;
        in.szByte.assign(p, p + in.bByteCount);
        p += in.bByteCount;
        in.astEvent.clear();
        if (in.bByteCount == 0) continue;
        in.bEventCount = *p++;
        in.astEvent.assign(in.bEventCount, cs_relay::CSInputEvent{});
        for (cs_relay::CSInputEvent& ev : in.astEvent) {
            ev.bByteCount = *p++;
            // A short event was recorded by its count alone; it stays that short (and unread).
            if (ev.bByteCount > 2) {
                ev.szByte.assign(p, p + ev.bByteCount);
                p += ev.bByteCount;
            } else {
                // The recorded bytes are gone, so zeros stand in to keep the length equal to the
                // count.
                ev.szByte.assign(ev.bByteCount, 0);
            }
        }
    }
    return frame;
}

}  // namespace naval
