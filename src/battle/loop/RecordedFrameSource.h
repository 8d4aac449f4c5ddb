#pragma once

// Recorded frames handed to the lockstep driver the way the relay client hands
// out relayed ones, without sockets: the connected event on the update after
// Connect, both ready events on the update after Ready, then one frame per
// pull, in order. Seats are the ranks of the user ids, as on the relay. With
// echo on, every input the driver sends becomes the next frame, with empty
// inputs for the other seats (one player through a relay of its own).

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "battle/loop/ILockstepClient.h"

namespace naval {

class RecordedFrameSource final : public ILockstepClient {
  public:
    explicit RecordedFrameSource(std::vector<cs_relay::CSFrame> frames = {});

    // A frame of one input per seat: each seat's records, the first as its state bytes and
    // every further one as an event (an empty list is an input without bytes).
    static cs_relay::CSFrame MakeFrame(uint32_t frameNo,
                                       const std::vector<std::vector<std::vector<uint8_t>>>& seats);

    void AddFrame(cs_relay::CSFrame frame) { frames_.push_back(std::move(frame)); }
    void SetEcho(bool on) { echo_ = on; }
    // Frames not pulled yet.
    size_t Waiting() const { return frames_.size(); }
    const std::vector<cs_relay::CSInput>& Sent() const { return sent_; }
    const std::vector<int>& Redundancies() const { return redundancies_; }

    bool InitWithConfig(uint32_t selfUserID, const std::string& bufferPath) override;
    bool Connect(uint32_t roomID, const std::vector<uint32_t>& roomUserIDs) override;
    void Update(double deltaTime) override;
    void Ready() override;
    bool UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                        uint16_t& stockSizeRecommend, bool repeatStateInput) override;
    void Input(cs_relay::CSInput& data, int redundance) override;
    void Disconnect() override {
        working_ = false;
        ++disconnects_;
    }
    void Shutdown() override { inited_ = false; }
    const std::vector<uint32_t>& SeatUserIds() const override { return seats_; }

    bool Working() const { return working_; }
    int Disconnects() const { return disconnects_; }
    uint32_t RoomId() const { return roomId_; }

  private:
    std::deque<cs_relay::CSFrame> frames_;
    std::vector<cs_relay::CSInput> sent_;
    std::vector<int> redundancies_;
    std::vector<uint32_t> seats_;
    uint32_t selfUserId_ = 0;
    uint32_t roomId_ = 0;
    uint32_t nextEchoFrame_ = 0;
    bool inited_ = false;
    bool working_ = false;
    bool connectedRaised_ = false;
    bool readyAsked_ = false;
    bool readyRaised_ = false;
    bool echo_ = false;
    int disconnects_ = 0;
};

}  // namespace naval
