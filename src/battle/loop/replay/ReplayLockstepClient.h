#pragma once

// The relay client of a replay: the frames come from the replay player, so it
// connects to nothing, sends nothing and hands out no frame. Its seats are the
// ranks of the room's user ids, as the relay client gives them, so that the
// recorded inputs act for the seats they acted for live.

#include <algorithm>

#include "battle/loop/ILockstepClient.h"
#include "platform/engine/Debug.h"

namespace naval {

class ReplayLockstepClient final : public ILockstepClient {
  public:
    bool InitWithConfig(uint32_t selfUserID, const std::string&) override {
        self_ = selfUserID;
        return true;
    }
    bool Connect(uint32_t, const std::vector<uint32_t>& roomUserIDs) override {
        seats_ = roomUserIDs;
        std::sort(seats_.begin(), seats_.end());
        if (std::find(seats_.begin(), seats_.end(), self_) != seats_.end()) return true;
        Debug::LogError("can't find self in room user id list!");
        return false;
    }
    void Update(double) override {}
    void Ready() override {}
    bool UpdateLockstep(cs_relay::CSFrame&, uint16_t& resendCount, uint16_t& stockSize,
                        uint16_t& stockSizeRecommend, bool) override {
        resendCount = stockSize = stockSizeRecommend = 0;
        return false;
    }
    void Input(cs_relay::CSInput&, int) override {}
    void Disconnect() override {}
    void Shutdown() override {}
    const std::vector<uint32_t>& SeatUserIds() const override { return seats_; }

  private:
    uint32_t self_ = 0;
    std::vector<uint32_t> seats_;
};

}  // namespace naval
