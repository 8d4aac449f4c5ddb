#pragma once

// The relay client as the lockstep driver uses it. The real one is the relay
// client facade (RelayLockstepClient); tests and tools feed recorded frames
// through RecordedFrameSource. Every call and every event runs on the game
// thread, the events inside Update.

#include <cstdint>
#include <string>
#include <vector>

#include "relay/ErrorID.h"
#include "relay/Event.h"
#include "relay/wire/CSFrame.h"
#include "relay/wire/CSInput.h"

namespace naval {

class ILockstepClient {
  public:
    virtual ~ILockstepClient() = default;

    virtual void EnableStatistics(bool) {}
    virtual bool InitWithConfig(uint32_t selfUserID, const std::string& bufferPath) = 0;
    // False when the own id is not in the list: nothing is sent then.
    virtual bool Connect(uint32_t roomID, const std::vector<uint32_t>& roomUserIDs) = 0;
    virtual void Update(double deltaTime) = 0;
    // The caller promises an Update every logic step (a client stepping at the relay's pace): the
    // client may read its socket there instead of waking a thread of its own for every datagram.
    virtual void SetReceiveInUpdate(bool) {}
    virtual void Ready() = 0;
    // The next frame into `frame`, which may keep its storage for a later frame; false (`frame`
    // untouched) while none is due.
    virtual bool UpdateLockstep(cs_relay::CSFrame& frame, uint16_t& resendCount, uint16_t& stockSize,
                                uint16_t& stockSizeRecommend, bool repeatStateInput) = 0;
    virtual void Input(cs_relay::CSInput& data, int redundance) = 0;
    virtual void Disconnect() = 0;
    virtual void Shutdown() = 0;
    // The battle is over for this client: what it kept for a rejoin goes.
    virtual void BattleEnded() {}
    // The user id of each relay seat: input k of a frame is the input of seat k.
    virtual const std::vector<uint32_t>& SeatUserIds() const = 0;

    libKandrel::Event<> OnConnected;
    libKandrel::Event<> OnSelfReady;
    libKandrel::Event<> OnEverybodyReady;
    libKandrel::Event<libKandrel::ErrorID, int> OnError;
};

}  // namespace naval
