#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "relay/AsyncFileStream.h"
#include "relay/Clock.h"
#include "relay/Logger.h"
#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/CSFrame.h"

namespace naval::libKandrel {

// Receive side of the lockstep exchange: cuts frame-buffer notices into frames, files them by
// number with placeholders for the gaps, asks for the missing ones again and hands frames out
// strictly in order. Keeps the room's frames in "frame_buffer.bin" for a later reconnection.
// Everything but the end of a file write runs on the game thread.
class FrameBuffer {
  public:
    enum class eStatus { Buffering = 0, Normal = 1 };

    struct FrameWrap {
        std::optional<cs_relay::CSFrame> frame;  // absent in a placeholder
        int64_t resendTime = 0;                  // 0 for a received frame, else when the next request is due
        uint16_t resendCount = 0;
        bool Good() const { return frame.has_value() && resendTime == 0; }
    };

    struct StateInput {
        uint8_t bByteCount = 0;
        std::array<uint8_t, cs_relay::CSInput::kMaxBytes> szByte{};
    };

    struct ResendRequest {
        uint32_t start = 0;
        uint32_t count = 0;
        friend bool operator==(const ResendRequest&, const ResendRequest&) = default;
    };

    struct BufferSnapshotSegment {
        bool valid = false;
        uint32_t startIndex = UINT32_MAX;
        uint32_t endIndex = UINT32_MAX;
        bool Empty() const { return startIndex == UINT32_MAX && endIndex == UINT32_MAX; }
    };

    // Run-length picture of the store.
    class BufferSnapshotWrap {
      public:
        void Reset() {
            segments.clear();
            totalFrame = 0;
        }
        void AddSegment(bool valid, uint32_t start, uint32_t end) {
            segments.push_back({valid, start, end});
            totalFrame += end - start + 1;
        }
        std::vector<BufferSnapshotSegment> segments;
        uint32_t totalFrame = 0;
    };

    using Delegate_GoodFrameReceived =
        std::function<void(const cs_relay::CSFrame& goodFrame, int64_t recvTime)>;

    // Placeholders stand for every frame between the next one to hand out and the newest one
    // received, so frames are accepted only up to this far ahead of the next one to hand out:
    // one hour of play at 30 frames a second.
    static constexpr int64_t kMaxFrameWindow = 30 * 60 * 60;
    static constexpr int64_t kRto = 1'000'000;  // 100 ms
    static constexpr int64_t kForceResendInterval = 10'000'001;
    static constexpr size_t kDecodeBufferSize = 1024;
    static constexpr size_t kFramePackBufferSize = 16384;
    // Frames go to the file a second of them at a time: one write and one wake-up of the writer
    // for all of them. A client killed loses at most these from its file; its rejoin asks the
    // relay for every frame after the file's last.
    static constexpr size_t kSaveBatchFrames = 30;
    static constexpr const char* kFileName = "frame_buffer.bin";

    // `bufferPath` is the buffer folder, ending in a slash; the file name is appended to it.
    FrameBuffer(Logger& logger, const Clock& clock, uint32_t roomId, std::string bufferPath);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    void Input(const cs_relay::CSFrameBufNtf& ntf, int64_t recvTime);
    // The next frame in order into `frame`, whose storage the store keeps for a later frame; false
    // (`frame` untouched) while buffering.
    bool Output(cs_relay::CSFrame& frame, uint16_t& resendCount, bool repeatStateInput);
    void FetchResendRequests(std::vector<ResendRequest>& requests);

    // Frame file.
    void LoadSavedFrames();
    void SaveFrame(std::span<const cs_relay::CSFrame> frames);
    // Writes what is still waiting for the file, then closes it.
    void Shutdown();
    // Blocks until every frame handed over in order is in the file.
    void WaitSaveCompletion();
    // Blocks until the file write in progress (if any) has ended; starts none.
    void WaitForWrite() { bufferStream.WaitIdle(); }

    void LastReceiveTimeForForceResend(int64_t ticks) { lastReceiveTimeForForceResend = ticks; }
    int32_t LatestRecvedFrameNo() const { return latestRecvedFrameNo; }
    int32_t EffectiveFrames() const { return effectiveFrames; }
    int32_t TotalRecvedFrames() const { return totalRecvedFrames; }
    uint16_t StockSizeRecommend() const { return stockSizeRecommend; }
    uint16_t StockSize() const { return stockSize; }
    eStatus Status() const { return status; }
    const BufferSnapshotWrap& BufferSnapshot() const;
    std::string BufferSnapshotStr() const;
    const std::string& BufferFileName() const { return bufferFileName; }

    Delegate_GoodFrameReceived OnGoodFrameReceived;
    // Raised once for every frame number the first time its frame is filed, in arrival order
    // (gap fillers included; reloaded frames and copies are not).
    std::function<void(const cs_relay::CSFrame& frame)> OnNewFrame;

  private:
    // Into `frame`, reusing its storage; false (logged) on a bad record, `frame` then as a new
    // record would be after the same read.
    bool DecodeFrame(const std::vector<uint8_t>& blob, size_t at, size_t len, bool compressed,
                     cs_relay::CSFrame& frame);
    // False when the frame was dropped (too far ahead); such a frame is not saved either.
    bool FileFrame(const cs_relay::CSFrame& frame, int64_t recvTime, int64_t now);
    // The stock from the first missing frame; the picture is redrawn when next asked for. Both
    // cost the missing ranges, not the store, so draining a long store stays linear.
    void RefreshStatistics();
    void MarkMissing(uint32_t first, uint32_t last);
    void MarkReceived(uint32_t number);
    void RestoreStateInput(cs_relay::CSFrame& frame);
    void CreateFreshFile();
    void OnSaveFrameCompletion(int error);
    // Packs the frame that follows the last one saved behind the frames waiting for the file;
    // false (logged, the file given up) when it does not pack.
    bool PackForSave(const cs_relay::CSFrame& frame);
    // Starts the write of the frames packed for the file when at least `least` of them wait and
    // no write is running; whether it started one.
    bool StartSave(size_t least);

    Logger& logger_;
    const Clock& clock_;
    uint32_t roomId_;

    eStatus status = eStatus::Buffering;
    int64_t lastReceiveTimeForForceResend = INT64_MAX;
    int32_t latestRecvedFrameNo = -1;
    int32_t latestFetchedFrameNo = -1;
    int32_t effectiveFrames = 0;
    int32_t totalRecvedFrames = 0;
    std::map<uint32_t, FrameWrap> buffer;
    // Entries of frames handed out, each with the record the caller gave back: the next frames
    // received in order are filed into them, so a steady stream allocates nothing.
    std::vector<std::map<uint32_t, FrameWrap>::node_type> spareEntries;
    static constexpr size_t kSpareEntries = 64;
    std::vector<uint8_t> decodeBuffer = std::vector<uint8_t>(kDecodeBufferSize);
    uint16_t stockSizeRecommend;
    uint16_t stockSize = 0;
    mutable BufferSnapshotWrap bufferSnapshot;
    mutable bool snapshotStale = false;
    // The placeholders of the store as ranges first -> last: the store's numbers run without a
    // gap from the next frame to hand out to the newest received, so these say everything.
    std::map<uint32_t, uint32_t> missing;
    int64_t rto = kRto;
    // The records notices are decoded into, kept from one notice to the next.
    std::vector<cs_relay::CSFrame> inputFrames;
    std::array<StateInput, cs_relay::CSFrame::kMaxInputs> stateInputBuff{};

    // Frames for the file are packed once, as they come in order; the ones that come after a gap
    // wait here for it to fill.
    std::map<uint32_t, cs_relay::CSFrame> savingFrames;
    // The last frame packed for the file.
    int32_t lastSavedFrameNo = -1;
    std::string bufferFileName;
    std::vector<uint8_t> framePackScratch = std::vector<uint8_t>(kFramePackBufferSize);
    // The packed frames waiting for the next write, and the bytes of the write in progress (or the
    // last one): the two trade places when a write starts, keeping their storage.
    std::vector<uint8_t> saveQueue;
    size_t saveQueueFrames = 0;
    std::vector<uint8_t> framePackBuffer;
    AsyncFileStream bufferStream;
    // A write of the frame file failed (a full disk, a size limit): said once, and no more frames
    // are saved into this file, whose tail is no longer whole.
    std::atomic<bool> saveFailed_{false};
};

}  // namespace naval::libKandrel
