/*
 * Turns notices full of packed frames into a gapless, ordered stream and mirrors it into a file.
 * Input decodes a notice, files each frame in a map keyed by frame number, refreshes the stock and
 * passes the kept frames on for saving; Output then takes the lowest entry. The map and its ranges
 * of missing numbers must change together, since the stock, the snapshot and the resend requests
 * are derived from those ranges. LoadSavedFrames belongs before the first Input: it rebuilds the
 * store and opens the file, without which nothing is saved. File writes end outside the game
 * thread and report back only through an atomic flag.
 */
#include "relay/FrameBuffer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/files/RegularFile.h"
#include "relay/Config.h"
#include "relay/FrameDecoder.h"
#include "relay/wire/QelError.h"

namespace naval::libKandrel {

using cs_relay::CSFrame;
using cs_relay::CSFrameBufNtf;
using cs_relay::QelError;

namespace {

// Adds in unsigned arithmetic because signed overflow is undefined: INT32_MAX plus 1 becomes
// INT32_MIN and the counter carries on.
int32_t WrappingAdd(int32_t a, uint32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + b);
}

std::string Dump(const CSFrame& frame, char sep) {
    std::string text;
    frame.visualize(text, 0, sep);
    return text;
}

}  // namespace

// Only prepares the folder; no file is opened or read until LoadSavedFrames. A folder that cannot
// be created is logged and not fatal, because frames are still received and handed out without a
// file.
FrameBuffer::FrameBuffer(Logger& logger, const Clock& clock, uint32_t roomId, std::string bufferPath)
    : logger_(logger),
      clock_(clock),
      roomId_(roomId),
      stockSizeRecommend(Config::MIN_FRAME_BUFFER_SIZE),
      bufferFileName(std::move(bufferPath) + kFileName) {
    if (Config::ENABLE_BUFFERING) {
        const std::filesystem::path folder = std::filesystem::path(bufferFileName).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec)
                logger_.LogError("frame buffer folder " + folder.string() + " not created: " + ec.message());
        }
    }
}

// The completion callback of a running write uses this object, and saveFailed_ is declared after
// bufferStream and so destroyed before it. The write therefore has to end here, while all members
// still exist.
FrameBuffer::~FrameBuffer() {
    Shutdown();
}

// ---- Receiving -------------------------------------------------------------

void FrameBuffer::Input(const CSFrameBufNtf& ntf, int64_t recvTime) {
    // The records of the last notice are decoded into again: their arrays keep their storage, so a
    // burst of the usual shape decodes without an allocation. A record read again, whole or not,
    // ends as a new record read from the same bytes would: nothing of an earlier frame is left.
    size_t decoded = 0;
    const std::vector<uint8_t>& blob = ntf.szCSFrameBuf;
    // The announced byte count is capped by the bytes really present, so every index below stays
    // inside the blob.
    const size_t total = std::min<size_t>(ntf.wCSFrameBufCount, blob.size());
    size_t b = 0;
    while (b < total && b + 2 <= total) {
        // Each record starts with two bytes, low byte first: the top bit marks compression and the
        // other 15 give the length. Bytes 05 80 form 0x8005, a compressed record of 5 bytes.
        const uint16_t header = static_cast<uint16_t>(blob[b] | (blob[b + 1] << 8));
        const size_t len = header & 0x7FFF;
        const bool compressed = (header & 0x8000) != 0;
        if (b + 2 + len > total) {
            logger_.LogError("frame buffer record at byte " + std::to_string(b) + " announces " +
                             std::to_string(len) + " bytes, only " + std::to_string(total - b - 2) +
                             " left in the notice");
            // Where the next record starts is known only from this length, so the rest of the
            // notice is given up. The frames decoded before it are still filed.
            break;
        }
        if (decoded == inputFrames.size()) inputFrames.emplace_back();
        // A record that fails does not advance `decoded`, so the next one is read into the same
        // slot. The position moves on by the announced length either way, so one bad record does
        // not cost the ones after it.
        if (DecodeFrame(blob, b + 2, len, compressed, inputFrames[decoded])) ++decoded;
        b += 2 + len;
    }

    // One reading of the clock serves the whole notice, so all placeholders it creates fall due
    // together.
    const int64_t now = clock_.NowTicks();
    size_t kept = 0;
    for (size_t i = 0; i < decoded; ++i) {
        if (FileFrame(inputFrames[i], recvTime, now)) {
            // Kept frames are moved to the front so that SaveFrame gets one contiguous span.
            // Swapping instead of copying leaves the dropped record, with its storage, in the list
            // for the next notice.
            if (kept != i) std::swap(inputFrames[kept], inputFrames[i]);
            ++kept;
        }
    }
    // Counts every decoded frame, including copies and frames dropped as too far ahead.
    totalRecvedFrames = WrappingAdd(totalRecvedFrames, static_cast<uint32_t>(decoded));
    RefreshStatistics();
    // The only way from Buffering to Normal. It needs the recommended stock of consecutive frames
    // from the lowest number on, so a gap near the front holds the output back however many frames
    // follow it.
    if (status == eStatus::Buffering && stockSize >= stockSizeRecommend) status = eStatus::Normal;
    // Called even when no frame was kept: packed frames that piled up during an earlier write can
    // start their own write from here.
    SaveFrame(std::span<const CSFrame>(inputFrames).first(kept));
}

// Unpacks one record of `len` bytes at `at`, either straight from the blob or by way of
// decodeBuffer when compressed. The caller has already checked that the range lies inside the
// notice.
bool FrameBuffer::DecodeFrame(const std::vector<uint8_t>& blob, size_t at, size_t len, bool compressed,
                              CSFrame& frame) {
    // A header of 0x0000 or 0x8000 announces no bytes; it counts as a bad record, and the caller
    // goes on after its two header bytes.
    if (len == 0) {
        logger_.LogError("frame buffer decode failed");
        return false;
    }
    int32_t used = 0;
    if (compressed) {
        const int n =
            FrameDecoder::Decode(blob, static_cast<int>(at), static_cast<int>(at + len), decodeBuffer);
        if (n < 1) {
            logger_.LogError("frame buffer decode failed");
            return false;
        }
        if (const int r = frame.unpack(decodeBuffer, n, used, 1); r != 0) {
            logger_.LogError("compress frame unpack error: " + QelError::Name(r));
            return false;
        }
    } else {
        if (const int r = frame.unpack(std::span(blob).subspan(at, len), static_cast<int32_t>(len), used, 1);
            r != 0) {
            logger_.LogError("frame unpack error: " + QelError::Name(r));
            return false;
        }
    }
    return true;
}

// Puts one frame into the store. A number past the newest first gets placeholders for everything
// skipped, a number with a placeholder fills it, and a copy of a stored frame overwrites the
// record without being announced again. The result tells Input whether to pass the frame on for
// saving.
bool FrameBuffer::FileFrame(const CSFrame& frame, int64_t recvTime, int64_t now) {
    const int64_t number = frame.dwFrameNo;
    if (Config::ENABLE_DEBUG) {
        logger_.LogDebug("frame buffer input: frameNumber=" + std::to_string(number));
        logger_.LogDebug("input frame:" + Dump(frame, '\t'));
    }
    if (latestFetchedFrameNo >= 0 && number <= latestFetchedFrameNo) return true;  // handed out already

    // Computed in 64 bits so that neither the + 1 nor the difference can overflow. Before anything
    // is handed out nextOut is 0: frame 107999 is accepted, and 108000 is dropped because it would
    // need too many placeholders.
    const int64_t nextOut = static_cast<int64_t>(latestFetchedFrameNo) + 1;
    if (number - nextOut >= kMaxFrameWindow || number > INT32_MAX) {
        logger_.LogError("frame " + std::to_string(number) + " dropped: " + std::to_string(number - nextOut) +
                         " frames ahead of frame " + std::to_string(nextOut) + ", the limit is " +
                         std::to_string(kMaxFrameWindow - 1));
        return false;
    }

    const int64_t latest = latestRecvedFrameNo;
    // Raised only for the direct successor of the newest frame, not for gap fillers, copies or a
    // frame that opens a gap. The handler runs before the frame is stored, so LatestRecvedFrameNo
    // still gives the previous number.
    if (number == latest + 1 && OnGoodFrameReceived) OnGoodFrameReceived(frame, recvTime);
    // With frame 4 the newest and frame 8 arriving, 5, 6 and 7 get placeholders due one rto from
    // now, and the range 5-7 is marked missing. The store thus keeps its numbers consecutive.
    if (number > latest + 1) {
        for (int64_t n = latest + 1; n < number; ++n) {
            buffer.insert(buffer.end(), {static_cast<uint32_t>(n), FrameWrap{std::nullopt, now + rto, 1}});
        }
        MarkMissing(static_cast<uint32_t>(latest + 1), static_cast<uint32_t>(number - 1));
    }
    auto it = buffer.end();
    bool added = false;
    if (number > latest && !spareEntries.empty()) {
        // The newest frame goes last, into a spare entry whose record keeps its storage.
        auto entry = std::move(spareEntries.back());
        // The handle was moved out just above, which leaves an empty one at the back that has to
        // go.
        spareEntries.pop_back();
        entry.key() = static_cast<uint32_t>(number);
        entry.mapped().resendTime = 0;
        entry.mapped().resendCount = 0;
        it = buffer.insert(buffer.end(), std::move(entry));
        // A node handle is emptied only when its entry really went into the map; otherwise it
        // still owns the entry, which goes back to the spares.
        added = entry.empty();
        if (!added) spareEntries.push_back(std::move(entry));
    } else {
        std::tie(it, added) = buffer.try_emplace(static_cast<uint32_t>(number));
    }
    // A spare entry still holds the record of the frame it held before.
    const bool fresh = added || !it->second.frame.has_value();
    // A fresh frame whose entry already existed has filled a placeholder, so its number must leave
    // the missing ranges. Forgetting this would hold the stock at that number for good.
    if (fresh && !added) MarkReceived(static_cast<uint32_t>(number));
    it->second.frame = frame;
    if (fresh && OnNewFrame) OnNewFrame(frame);
    // Ends the requests for this frame but leaves resendCount as it is, so Output can report how
    // often a gap filler was asked for.
    it->second.resendTime = 0;
    if (added) effectiveFrames = WrappingAdd(effectiveFrames, 1);
    if (number > latest) latestRecvedFrameNo = static_cast<int32_t>(number);
    return true;
}

// Ranges come in rising order, because only gaps beyond the newest frame are added. The sum is
// taken in 64 bits so that a range ending at UINT32_MAX would not wrap to 0.
void FrameBuffer::MarkMissing(uint32_t first, uint32_t last) {
    if (!missing.empty()) {
        auto lastRange = std::prev(missing.end());
        if (static_cast<uint64_t>(lastRange->second) + 1 == first) {
            lastRange->second = last;
            return;
        }
    }
    missing.emplace(first, last);
}

// Finds the last range starting at or before `number` and cuts the number out of it. From 5-9,
// receiving 7 leaves 5-6 and 8-9, receiving 5 leaves 6-9, and a range of one number disappears. A
// number outside all ranges changes nothing.
void FrameBuffer::MarkReceived(uint32_t number) {
    auto it = missing.upper_bound(number);
    if (it == missing.begin()) return;
    --it;
    // Copied out rather than referenced, because the erase below destroys the entry.
    const auto [first, last] = *it;
    if (number > last) return;
    missing.erase(it);
    if (first < number) missing.emplace(first, number - 1);
    if (number < last) missing.emplace(number + 1, last);
}

// The stock is the run of received frames before the first gap. A store of 10 to 20 with 13-14
// missing has a stock of 3, and one whose lowest number is missing has 0. To be called after every
// change to the store or the ranges, as it also marks the snapshot outdated.
void FrameBuffer::RefreshStatistics() {
    size_t leading = 0;
    if (!buffer.empty()) {
        const uint32_t lowest = buffer.begin()->first;
        leading = missing.empty() ? buffer.size() : static_cast<size_t>(missing.begin()->first - lowest);
    }
    // A reloaded file can put more frames in stock than the counter holds.
    stockSize = static_cast<uint16_t>(std::min<size_t>(leading, UINT16_MAX));
    snapshotStale = true;
}

// Rebuilds the picture only when the store has changed since the last call. The received stretches
// are what lies between the missing ranges: 10 to 20 with 13-14 missing gives 10-12 valid, 13-14
// not valid and 15-20 valid. The returned reference shows new contents after a later rebuild.
const FrameBuffer::BufferSnapshotWrap& FrameBuffer::BufferSnapshot() const {
    if (!snapshotStale) return bufferSnapshot;
    snapshotStale = false;
    bufferSnapshot.Reset();
    if (buffer.empty()) return bufferSnapshot;
    // 64 bits wide, so stepping past a range that ends at UINT32_MAX cannot wrap around and
    // restart the walk.
    uint64_t cursor = buffer.begin()->first;
    const uint64_t highest = buffer.rbegin()->first;
    for (const auto& [first, last] : missing) {
        if (cursor < first) bufferSnapshot.AddSegment(true, static_cast<uint32_t>(cursor), first - 1);
        bufferSnapshot.AddSegment(false, first, last);
        cursor = static_cast<uint64_t>(last) + 1;
    }
    if (cursor <= highest)
        bufferSnapshot.AddSegment(true, static_cast<uint32_t>(cursor), static_cast<uint32_t>(highest));
    return bufferSnapshot;
}

// ---- Handing out -----------------------------------------------------------

bool FrameBuffer::Output(CSFrame& frame, uint16_t& resendCount, bool repeatStateInput) {
    const bool out = status == eStatus::Normal && stockSize > 0 && !buffer.empty();
    if (out) {
        // The stock counts received frames from the lowest number on: the lowest has its record.
        auto entry = buffer.extract(buffer.begin());
        FrameWrap& wrap = entry.mapped();
        // The caller's old record goes into the entry, which then joins the spares, so its storage
        // serves a later frame. The caller's previous contents are gone after a successful call.
        std::swap(frame, *wrap.frame);
        if (repeatStateInput) RestoreStateInput(frame);
        resendCount = wrap.resendCount;
        latestFetchedFrameNo = static_cast<int32_t>(frame.dwFrameNo);
        if (spareEntries.size() < kSpareEntries) spareEntries.push_back(std::move(entry));
        --stockSize;
        if (Config::ENABLE_DEBUG) logger_.LogDebug("output frame:" + Dump(frame, '\t'));
    } else {
        resendCount = 0;
        // Running dry switches back to Buffering, so output resumes only once Input has seen the
        // full recommended stock again, not at the very next frame.
        status = eStatus::Buffering;
    }
    RefreshStatistics();
    return out;
}

// An input without bytes stands for a repetition: it gets the last bytes seen in the same slot. If
// slot 2 carries 3 bytes in one frame and none in the next, the next goes out with those 3 bytes.
// The memory follows the order of handing out and learns only from frames fetched with
// repeatStateInput set.
void FrameBuffer::RestoreStateInput(CSFrame& frame) {
    const size_t inputs = std::min<size_t>(frame.bInputCount, frame.astInput.size());
    for (size_t i = 0; i < inputs && i < stateInputBuff.size(); ++i) {
        cs_relay::CSInput& input = frame.astInput[i];
        StateInput& memory = stateInputBuff[i];
        if (input.bByteCount > 0) {
            memory.bByteCount = input.bByteCount;
            std::copy_n(input.szByte.begin(), input.bByteCount, memory.szByte.begin());
        } else {
            input.bByteCount = memory.bByteCount;
            input.szByte.assign(memory.szByte.begin(), memory.szByte.begin() + memory.bByteCount);
        }
    }
}

// ---- Resend requests -------------------------------------------------------

void FrameBuffer::FetchResendRequests(std::vector<ResendRequest>& requests) {
    // Neighbouring placeholders that are due merge into one request: 5, 6 and 7 all due give start
    // 5, count 3. If 6 is not due yet, the result is two requests of one frame each. Requests are
    // appended; what `requests` already holds stays.
    const int64_t now = clock_.NowTicks();
    // Only placeholders fall due; a received frame between two missing ranges ends a request.
    for (const auto& [first, last] : missing) {
        ResendRequest current;
        for (auto it = buffer.find(first); it != buffer.end() && it->first <= last; ++it) {
            FrameWrap& wrap = it->second;
            const bool due = wrap.resendTime > 0 && now >= wrap.resendTime;
            if (due) {
                if (current.count == 0) {
                    current = {it->first, 1};
                } else {
                    ++current.count;
                }
                // Pushes the next request for this frame one rto away, so calling this on every
                // tick does not repeat it at once.
                wrap.resendTime = now + rto;
                ++wrap.resendCount;
            } else if (current.count > 0) {
                requests.push_back(current);
                current = {};
            }
        }
        if (current.count > 0) requests.push_back(current);
    }

    const int64_t later = clock_.NowTicks();
    // The start value INT64_MAX keeps this off until LastReceiveTimeForForceResend is first
    // called. Subtracting as unsigned avoids signed overflow between distant tick values.
    if (later >= lastReceiveTimeForForceResend &&
        static_cast<uint64_t>(later) - static_cast<uint64_t>(lastReceiveTimeForForceResend) >=
            static_cast<uint64_t>(kForceResendInterval)) {
        // Asks for everything after the newest frame, which covers frames lost at the end of the
        // stream: no later frame has shown that gap, so no placeholder stands for it. With 41 the
        // newest, the request starts at 42.
        requests.push_back(
            {static_cast<uint32_t>(static_cast<int64_t>(latestRecvedFrameNo) + 1), 0x7FFFFFFF});
        // Restarts the interval, so a silent relay is asked again once per interval and not on
        // each call.
        lastReceiveTimeForForceResend = later;
    }
}

// Received stretches are starred and missing ones are not, for example
// "BufferState[stock:3]:[*10-12*][ 13-14 ][*15-20*]".
std::string FrameBuffer::BufferSnapshotStr() const {
    std::string text = "BufferState[stock:" + std::to_string(stockSize) + "]:";
    for (const BufferSnapshotSegment& s : BufferSnapshot().segments) {
        const std::string range = std::to_string(s.startIndex) + "-" + std::to_string(s.endIndex);
        text += s.valid ? "[*" + range + "*]" : "[ " + range + " ]";
    }
    return text;
}

// ---- Frame file ------------------------------------------------------------

void FrameBuffer::LoadSavedFrames() {
    // Rebuilds the store from the file, then leaves the file open for appending behind its last
    // good frame. Every path that finds no usable file for this room starts a fresh one, so saving
    // begins again at frame 0.
    if (!Config::ENABLE_BUFFERING) return;
    std::error_code linkEc;
    if (std::filesystem::is_symlink(bufferFileName, linkEc)) {
        // Not ours: neither read nor written through; a new file takes its place.
        logger_.LogError("frame file " + bufferFileName +
                         " is a symbolic link; it is removed, a new file is started");
        std::filesystem::remove(bufferFileName, linkEc);
        CreateFreshFile();
        return;
    }
    std::string error;
    RegularFile::Failure failure = RegularFile::Failure::None;
    const std::optional<std::string> file =
        RegularFile::Read(bufferFileName, error, std::numeric_limits<std::uint64_t>::max(), &failure);
    if (!file) {
        if (failure != RegularFile::Failure::Missing) {
            // Whatever stands there cannot give frames back: the relay sends them all again.
            logger_.LogError("frame file unreadable, dropped: " + error);
            std::error_code ec;
            std::filesystem::remove(bufferFileName, ec);
        }
        CreateFreshFile();
        return;
    }
    const std::vector<uint8_t> data(file->begin(), file->end());
    if (data.size() < 4) {
        logger_.LogError("frame file " + bufferFileName + ": header unreadable (" +
                         std::to_string(data.size()) + " bytes)");
        CreateFreshFile();
        return;
    }
    // The first four bytes hold the room id, low byte first, as CreateFreshFile writes it. Frames
    // of another room carry the same numbers, so a file with a different id must not be loaded.
    const uint32_t room = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                          static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    if (room != roomId_) {
        CreateFreshFile();
        return;
    }

    const std::span<const uint8_t> records = std::span<const uint8_t>(data).subspan(4);
    cs_relay::QelReadBuf src(records, static_cast<int32_t>(std::min<size_t>(records.size(), INT32_MAX)));
    // The end of the last good frame, counted from behind the room header. It stays put when a
    // record is damaged, so everything from that record on is cut off below.
    int32_t goodEnd = 0;
    int64_t last = -1;
    missing.clear();  // the file holds frames from 0 on without a gap
    while (src.getLeftSize() > 0) {
        CSFrame frame;
        if (const int r = frame.unpack(src, 1); r != 0) {
            logger_.LogError("load frames unpack error: " + QelError::Name(r));
            break;
        }
        // The file is written from frame 0 on without gaps; anything else is damage.
        if (frame.dwFrameNo != last + 1 || last + 1 >= kMaxFrameWindow) {
            logger_.LogError("load frames: frame " + std::to_string(frame.dwFrameNo) + " found where frame " +
                             std::to_string(last + 1) + " belongs in " + bufferFileName);
            break;
        }
        if (Config::ENABLE_DEBUG) logger_.LogDebug("read buffered frame" + Dump(frame, '\n'));
        last = frame.dwFrameNo;
        buffer[frame.dwFrameNo] = FrameWrap{std::move(frame), 0, 0};
        latestRecvedFrameNo = static_cast<int32_t>(last);
        goodEnd = src.getUsedSize();
    }

    error.clear();
    saveFailed_ = false;
    bool replacedLink = false;
    const bool opened = bufferStream.Open(bufferFileName, false, error, &replacedLink);
    // A link put in its place since the read: the new file holds no room header, so the next
    // start drops it; the frames read stay in memory.
    if (replacedLink)
        logger_.LogError("frame file " + bufferFileName +
                         " was a symbolic link; it is removed, a new file is started");
    // Cuts off the damaged tail, so that new frames follow the last good one directly and the next
    // load can read across the join. If this fails, only saving stops; the frames already read can
    // still be handed out.
    if (!opened || !bufferStream.Truncate(4 + goodEnd, error)) {
        logger_.LogError("frame file not writable: " + error);
        bufferStream.Close();
    }
    // Saving goes on with the frame after the last one loaded, or with frame 0 when the file held
    // none.
    lastSavedFrameNo = static_cast<int32_t>(last);
    // The reloaded frames count as stock, but the status stays Buffering until the next Input
    // compares that stock with the recommendation.
    RefreshStatistics();
}

// Starts a file that holds nothing but the room id, low byte first: room 0x01020304 is written as
// 04 03 02 01. On failure the stream is closed, which makes SaveFrame return at once while
// receiving goes on.
void FrameBuffer::CreateFreshFile() {
    saveFailed_ = false;
    std::string error;
    const uint8_t header[4] = {static_cast<uint8_t>(roomId_), static_cast<uint8_t>(roomId_ >> 8),
                               static_cast<uint8_t>(roomId_ >> 16), static_cast<uint8_t>(roomId_ >> 24)};
    bool replacedLink = false;
    const bool opened = bufferStream.Open(bufferFileName, true, error, &replacedLink);
    if (replacedLink)
        logger_.LogError("frame file " + bufferFileName +
                         " was a symbolic link; it is removed, a new file is started");
    if (!opened || !bufferStream.Write(header, error)) {
        logger_.LogError("frame file not created: " + error);
        bufferStream.Close();
    }
}

void FrameBuffer::SaveFrame(std::span<const CSFrame> frames) {
    // Without an open file nothing is queued, so the queue cannot grow for the whole battle.
    if (!Config::ENABLE_BUFFERING || !bufferStream.IsOpen() || saveFailed_.load()) return;
    for (const CSFrame& frame : frames) {
        const int64_t number = frame.dwFrameNo;
        // Only the direct successor of the last packed frame may go into the file, because
        // LoadSavedFrames stops at the first number out of order. Numbers at or below the last
        // packed one are copies and are passed over.
        if (number == static_cast<int64_t>(lastSavedFrameNo) + 1) {
            if (!PackForSave(frame)) return;
        } else if (number > lastSavedFrameNo) {
            savingFrames[frame.dwFrameNo] = frame;
        }
    }
    // The frames that waited for a gap to fill follow it now.
    while (!savingFrames.empty() &&
           static_cast<int64_t>(savingFrames.begin()->first) == static_cast<int64_t>(lastSavedFrameNo) + 1) {
        if (!PackForSave(savingFrames.begin()->second)) return;
        savingFrames.erase(savingFrames.begin());
    }
    StartSave(kSaveBatchFrames);
}

// Packs into a scratch buffer first and appends only a complete result, so a frame that fails to
// pack leaves no partial bytes in the queue. The caller must pass the frame numbered
// lastSavedFrameNo + 1; this is not checked here.
bool FrameBuffer::PackForSave(const CSFrame& frame) {
    cs_relay::QelWriteBuf dest(framePackScratch, static_cast<int32_t>(framePackScratch.size()));
    if (const int r = frame.pack(dest, 1); r != 0) {
        // Every later frame would follow this one in the file: nothing more is saved to it.
        logger_.LogError("save frames pack error: " + QelError::Name(r));
        saveFailed_ = true;
        return false;
    }
    saveQueue.insert(saveQueue.end(), framePackScratch.begin(), framePackScratch.begin() + dest.getUsedSize());
    ++saveQueueFrames;
    ++lastSavedFrameNo;
    return true;
}

// `least` sets the smallest batch: SaveFrame passes 30 and a final flush passes 1. A started write
// takes the whole queue, so 45 waiting frames go out together. Frames packed during a write stay
// queued until a later call.
bool FrameBuffer::StartSave(size_t least) {
    if (saveQueueFrames == 0 || saveQueueFrames < least || !bufferStream.IsOpen() || saveFailed_.load() ||
        bufferStream.IsWriting())
        return false;
    // The write that ended has left its bytes: they take the next frames, the queue goes out.
    std::swap(saveQueue, framePackBuffer);
    saveQueue.clear();
    saveQueueFrames = 0;
    // The write reads straight from framePackBuffer, which must stay unchanged until it ends. The
    // IsWriting check before the swap guarantees that.
    return bufferStream.BeginWrite(std::span<const uint8_t>(framePackBuffer),
                                   [this](int error) { OnSaveFrameCompletion(error); });
}

// Blocks the calling thread, for several writes if need be, and also sends out a batch smaller
// than the usual one.
void FrameBuffer::WaitSaveCompletion() {
    // A write ends; what was queued meanwhile goes next, until nothing waits or the file gave up.
    do {
        bufferStream.WaitIdle();
    } while (StartSave(1));
    bufferStream.WaitIdle();
}

// Runs when a write ends, possibly while the game thread is packing frames, so it touches no queue
// or counter. The exchange lets only the first failure be logged; if packing had already given the
// file up, a write error adds no message.
void FrameBuffer::OnSaveFrameCompletion(int error) {
    if (error != 0 && !saveFailed_.exchange(true))
        logger_.LogError("frame file " + bufferFileName + " write failed: " + std::strerror(error) +
                         "; no more frames are saved to it in this battle");
}

// Waiting comes first, because a closed stream takes no further writes and the queued frames would
// be lost. Frames can still be received and handed out afterwards, but they are no longer saved.
void FrameBuffer::Shutdown() {
    WaitSaveCompletion();
    bufferStream.Close();
}

}  // namespace naval::libKandrel
