/*
 * Gives tests a hand-moved clock, a logger that remembers its lines, a guard for the global
 * settings, and builders for frame notifications. The clock and logger stand in for the real ones
 * and may be used from the sockets' threads while the test reads them. The builders form a chain:
 * MakeFrame makes a frame, PackFrame turns it into bytes, AddRecord appends these to a blob, and
 * MakeNtf wraps the blob.
 */
#pragma once

// Test doubles and builders shared by the relay tests.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "relay/Clock.h"
#include "relay/Config.h"
#include "relay/Logger.h"
#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/CSFrame.h"

namespace naval::libKandrel::testing {

// A clock the test moves. The sockets' threads read it too, hence the atomic.
class FakeClock final : public Clock {
  public:
    int64_t NowTicks() const override { return now.load(); }
    // Moving the clock wakes nobody: a thread in a timed wait sleeps out its real time and only
    // then reads the new value.
    void AdvanceMs(int64_t ms) { now += ms * kTicksPerMillisecond; }
    std::atomic<int64_t> now{638'000'000'000'000'000};
};

class RecordingLogger final : public Logger {
  public:
    void Shutdown() override {}
    void LogDebug(const std::string& log) override { Add(debug, log); }
    void LogInfo(const std::string& log) override { Add(info, log); }
    void LogError(const std::string& log) override { Add(errors, log); }

    // Returns a copy made under the lock, so a test can walk it while other threads go on logging.
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex);
        return errors;
    }
    std::vector<std::string> Debug() {
        std::lock_guard lock(mutex);
        return debug;
    }
    std::vector<std::string> Info() {
        std::lock_guard lock(mutex);
        return info;
    }
    // An error line of exactly this text, bare or behind the facade's stamp
    // ("yyyy-MM-dd HH:mm:ss.fff ERROR ").
    bool HasError(const std::string& line) {
        std::lock_guard lock(mutex);
        // The date and time with the space after them take 24 characters and "ERROR " takes 6,
        // hence 30: the 12 characters of "error roomid" match a stamped entry of 42. The size test
        // runs first, so compare never starts past the end.
        for (const auto& e : errors)
            if (e == line ||
                (e.size() == 30 + line.size() && e.ends_with(line) && e.compare(24, 6, "ERROR ") == 0))
                return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        errors.clear();
        debug.clear();
        info.clear();
    }

  private:
    // Takes the mutex itself, so it must not be called with the mutex held.
    void Add(std::vector<std::string>& to, const std::string& line) {
        std::lock_guard lock(mutex);
        to.push_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> debug, info, errors;
};

// Restores the process-wide settings a test changes.
class ConfigGuard {
  public:
    // Declare the guard before any socket: locals die in reverse order, so the socket's threads,
    // which read Config, are joined before the settings are written back.
    ConfigGuard()
        : size_(Config::MIN_FRAME_BUFFER_SIZE),
          buffering_(Config::ENABLE_BUFFERING),
          debug_(Config::ENABLE_DEBUG),
          ping_(Config::NEED_PING_TEST),
          project_(Config::PROJECT_ID),
          ip_(Config::CENTER_SERVER_IP),
          port_(Config::CENTER_SERVER_PORT),
          rate_(Config::FRAME_RATE),
          elapse_(Config::MIN_ELAPSE_BETWEEN_PING_TEST_AND_GET_RELAY),
          timeout_(Config::SERVER_TIMEOUT_MS) {}
    ~ConfigGuard() {
        Config::MIN_FRAME_BUFFER_SIZE = size_;
        Config::ENABLE_BUFFERING = buffering_;
        Config::ENABLE_DEBUG = debug_;
        Config::NEED_PING_TEST = ping_;
        Config::PROJECT_ID = project_;
        Config::CENTER_SERVER_IP = ip_;
        Config::CENTER_SERVER_PORT = port_;
        Config::FRAME_RATE = rate_;
        Config::MIN_ELAPSE_BETWEEN_PING_TEST_AND_GET_RELAY = elapse_;
        Config::SERVER_TIMEOUT_MS = timeout_;
    }

  private:
    uint16_t size_;
    bool buffering_, debug_, ping_;
    int16_t project_;
    std::string ip_;
    int port_;
    uint8_t rate_;
    int64_t elapse_, timeout_;
};

// A frame with one input per state-byte list.
inline cs_relay::CSFrame MakeFrame(uint32_t number, const std::vector<std::vector<uint8_t>>& states = {}) {
    // Both counts are one byte wide, so keep to 255 inputs and 255 bytes per input. States {{1,
    // 2}, {}} give bInputCount 2 and byte counts 2 and 0.
    cs_relay::CSFrame frame;
    frame.dwFrameNo = number;
    frame.bInputCount = static_cast<uint8_t>(states.size());
    if (!states.empty()) frame.astInput.assign(states.size(), cs_relay::CSInput{});
    for (size_t i = 0; i < states.size(); ++i) {
        frame.astInput[i].bByteCount = static_cast<uint8_t>(states[i].size());
        frame.astInput[i].szByte = states[i];
    }
    return frame;
}

inline std::vector<uint8_t> PackFrame(const cs_relay::CSFrame& frame) {
    cs_relay::QelWriteBuf w(9000);
    frame.pack(w, 1);
    return {w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize()};
}

// Appends one blob record: little-endian length (bit 15: compressed), then the bytes.
inline void AddRecord(std::vector<uint8_t>& blob, const std::vector<uint8_t>& bytes,
                      bool compressed = false) {
    // The length must stay below 0x8000 to leave bit 15 for the flag. 300 compressed bytes give
    // 0x812C, stored as 2C 81. Nothing is compressed here; the flag only describes what the caller
    // passes.
    const uint16_t header = static_cast<uint16_t>(bytes.size() | (compressed ? 0x8000 : 0));
    blob.push_back(static_cast<uint8_t>(header));
    blob.push_back(static_cast<uint8_t>(header >> 8));
    blob.insert(blob.end(), bytes.begin(), bytes.end());
}

inline cs_relay::CSFrameBufNtf MakeNtf(const std::vector<uint8_t>& blob) {
    cs_relay::CSFrameBufNtf ntf;
    ntf.wCSFrameBufCount = static_cast<uint16_t>(blob.size());
    // An empty blob still gets a one-byte buffer, so the count of 0 is what marks it empty.
    ntf.szCSFrameBuf = blob.empty() ? std::vector<uint8_t>(1) : blob;
    return ntf;
}

inline cs_relay::CSFrameBufNtf MakeNtf(const std::vector<cs_relay::CSFrame>& frames) {
    std::vector<uint8_t> blob;
    for (const auto& f : frames) AddRecord(blob, PackFrame(f));
    return MakeNtf(blob);
}

}  // namespace naval::libKandrel::testing
