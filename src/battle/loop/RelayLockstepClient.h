#pragma once

// The relay client facade behind the lockstep driver's client interface.

#include <memory>

#include "battle/loop/ILockstepClient.h"
#include "relay/LockstepSDK.h"

namespace naval {

class RelayLockstepClient final : public ILockstepClient {
  public:
    // `logger` stays the caller's.
    explicit RelayLockstepClient(libKandrel::Logger* logger);

    void EnableStatistics(bool on) override { sdk_.EnableStatistics(on); }
    bool InitWithConfig(uint32_t selfUserID, const std::string& bufferPath) override {
        return sdk_.InitWithConfig(selfUserID, bufferPath);
    }
    bool Connect(uint32_t roomID, const std::vector<uint32_t>& roomUserIDs) override {
        return sdk_.Connect(roomID, roomUserIDs);
    }
    void Update(double deltaTime) override { sdk_.Update(deltaTime); }
    void SetReceiveInUpdate(bool on) override { sdk_.SetReceiveInUpdate(on); }
    void Ready() override { sdk_.Ready(); }
    bool UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                        uint16_t& stockSizeRecommend, bool repeatStateInput) override {
        return sdk_.UpdateLockstep(frame, resendCount, stockSize, stockSizeRecommend, repeatStateInput);
    }
    void Input(cs_relay::CSInput& data, int redundance) override { sdk_.Input(data, redundance); }
    void Disconnect() override { sdk_.Disconnect(); }
    void Shutdown() override { sdk_.Shutdown(); }
    void BattleEnded() override { sdk_.ForgetBattle(); }
    const std::vector<uint32_t>& SeatUserIds() const override { return sdk_.RoomUserIDs(); }

    libKandrel::LockstepSDK& Sdk() { return sdk_; }

  private:
    // Shut down (its sockets and threads ended) when the driver lets it go, at the latest.
    libKandrel::LockstepSDK sdk_;
};

}  // namespace naval
