/*
 * Plays a queue of frames into the lockstep loop without a network. InitWithConfig has to come
 * before Connect, which looks for the stored user id among the room's. Update then raises the
 * connection and ready events, and only after the ready events does UpdateLockstep hand out
 * frames, one a call. With echo on, Input turns what the player sends into new frames at the
 * queue's end.
 */
#include "battle/loop/RecordedFrameSource.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace naval {

RecordedFrameSource::RecordedFrameSource(std::vector<cs_relay::CSFrame> frames)
    : frames_(frames.begin(), frames.end()) {}

cs_relay::CSFrame RecordedFrameSource::MakeFrame(
    uint32_t frameNo, const std::vector<std::vector<std::vector<uint8_t>>>& seats) {
    cs_relay::CSFrame frame;
    frame.dwFrameNo = frameNo;
    frame.bInputCount = static_cast<uint8_t>(seats.size());
    // The array keeps one blank input even for no seats, while bInputCount stays 0.
    frame.astInput.assign(seats.empty() ? 1 : seats.size(), cs_relay::CSInput{});
    for (size_t s = 0; s < seats.size(); ++s) {
        cs_relay::CSInput& in = frame.astInput[s];
        const auto& records = seats[s];
        // A seat without records keeps its blank input. Otherwise record 0 is the input's own
        // bytes and the rest are events: records of 3 and 2 bytes give bByteCount 3, bEventCount 1
        // and a first event of 2 bytes.
        if (records.empty()) continue;
        in.bByteCount = static_cast<uint8_t>(records[0].size());
        in.szByte = records[0].empty() ? std::vector<uint8_t>(1) : records[0];
        in.bEventCount = static_cast<uint8_t>(records.size() - 1);
        if (records.size() > 1) in.astEvent.assign(records.size() - 1, cs_relay::CSInputEvent{});
        for (size_t e = 1; e < records.size(); ++e) {
            in.astEvent[e - 1].bByteCount = static_cast<uint8_t>(records[e].size());
            in.astEvent[e - 1].szByte = records[e];
        }
    }
    return frame;
}

bool RecordedFrameSource::InitWithConfig(uint32_t selfUserID, const std::string&) {
    selfUserId_ = selfUserID;
    inited_ = true;
    return true;
}

bool RecordedFrameSource::Connect(uint32_t roomID, const std::vector<uint32_t>& roomUserIDs) {
    std::vector<uint32_t> sorted = roomUserIDs;
    // The sorted order fixes the seats: for ids 30, 10, 20, user 20 has seat 1.
    std::sort(sorted.begin(), sorted.end());
    if (std::find(sorted.begin(), sorted.end(), selfUserId_) == sorted.end()) {
        Debug::LogError("can't find self in room user id list!");
        return false;
    }
    roomId_ = roomID;
    seats_ = std::move(sorted);
    working_ = true;
    return true;
}

void RecordedFrameSource::Update(double) {
    if (working_ && !connectedRaised_) {
        connectedRaised_ = true;
        OnConnected.Raise();
        // Returning here leaves the ready events to a later Update, even if Ready was called
        // already.
        return;
    }
    if (readyAsked_ && !readyRaised_) {
        readyRaised_ = true;
        OnSelfReady.Raise();
        OnEverybodyReady.Raise();
    }
}

void RecordedFrameSource::Ready() {
    readyAsked_ = true;
}

bool RecordedFrameSource::UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                                         uint16_t& stockSizeRecommend, bool) {
    resendCount = 0;
    stockSizeRecommend = 1;
    if (!readyRaised_ || frames_.empty()) {
        stockSize = 0;
        return false;
    }
    frame = std::move(frames_.front());
    frames_.pop_front();
    // Counts what is left after this frame: with three queued, the caller gets 2.
    stockSize = static_cast<uint16_t>(std::min<size_t>(frames_.size(), 65535));
    return true;
}

void RecordedFrameSource::Input(cs_relay::CSInput& data, int redundance) {
    sent_.push_back(data);
    redundancies_.push_back(redundance);
    if (!echo_) return;
    const auto self = std::find(seats_.begin(), seats_.end(), selfUserId_);
    std::vector<std::vector<std::vector<uint8_t>>> inputs(seats_.size());
    std::vector<std::vector<uint8_t>>& mine = inputs[static_cast<size_t>(self - seats_.begin())];
    // Cuts a buffer to its stated count, so the filler byte of an empty record is not echoed as
    // input.
    const auto bytes = [](const std::vector<uint8_t>& b, uint8_t count) {
        return std::vector<uint8_t>(b.begin(), b.begin() + std::min<size_t>(count, b.size()));
    };
    mine.push_back(bytes(data.szByte, data.bByteCount));
    for (size_t e = 0; e < data.bEventCount && e < data.astEvent.size(); ++e)
        mine.push_back(bytes(data.astEvent[e].szByte, data.astEvent[e].bByteCount));
    frames_.push_back(MakeFrame(nextEchoFrame_++, inputs));
}

}  // namespace naval
