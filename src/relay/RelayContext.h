#pragma once

#include <atomic>
#include <cstdint>

#include "relay/Clock.h"
#include "relay/Logger.h"
#include "relay/wire/RoomID.h"

namespace naval::libKandrel {

// What every part of the relay client reads of its facade: the log sink, the clock, the room key
// and the own seat. The sockets' threads read the room key and seat while the game thread may set
// them, so they are kept in atomics.
class RelayContext {
  public:
    RelayContext(Logger& logger, const Clock& clock) : logger_(&logger), clock_(&clock) {}
    RelayContext(const RelayContext&) = delete;
    RelayContext& operator=(const RelayContext&) = delete;

    Logger& Log() const { return *logger_; }
    const Clock& Time() const { return *clock_; }

    cs_relay::RoomID RoomID() const {
        cs_relay::RoomID id;
        id.nProject = project_.load(std::memory_order_acquire);
        id.dwID = room_.load(std::memory_order_acquire);
        return id;
    }
    void SetProject(int16_t project) { project_.store(project, std::memory_order_release); }
    void SetRoom(uint32_t room) { room_.store(room, std::memory_order_release); }

    uint8_t SelfSeatIndex() const { return seat_.load(std::memory_order_acquire); }
    void SetSelfSeatIndex(uint8_t seat) { seat_.store(seat, std::memory_order_release); }
    uint8_t SeatCount() const { return seatCount_.load(std::memory_order_acquire); }
    void SetSeatCount(uint8_t count) { seatCount_.store(count, std::memory_order_release); }

  private:
    Logger* logger_;
    const Clock* clock_;
    std::atomic<int16_t> project_{0};
    std::atomic<uint32_t> room_{0};
    std::atomic<uint8_t> seat_{255};
    std::atomic<uint8_t> seatCount_{0};
};

}  // namespace naval::libKandrel
