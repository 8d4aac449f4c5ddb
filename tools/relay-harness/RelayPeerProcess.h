#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace naval::relaytest {

// The Python test center and relay servers (tests/peers/relay_server.py) as a child process on
// 127.0.0.1: started with its fault options, read line by line, stopped by closing its input.
class RelayPeerProcess {
  public:
    RelayPeerProcess() = default;
    ~RelayPeerProcess();
    RelayPeerProcess(const RelayPeerProcess&) = delete;
    RelayPeerProcess& operator=(const RelayPeerProcess&) = delete;

    // Starts the peer and waits for its ports. False with `error` set when it does not come up.
    bool Start(const std::string& script, const std::vector<std::string>& args, std::string& error);
    // Closes its input, waits for its statistics line and for it to end.
    void Stop();

    int CenterPort() const { return centerPort_; }
    const std::vector<int>& RelayPorts() const { return relayPorts_; }
    // Lines it printed that begin with `prefix` (the prefix and one blank cut off).
    std::vector<std::string> Lines(const std::string& prefix);
    // key=value pairs of its statistics line (after Stop).
    const std::map<std::string, int64_t>& Stats() const { return stats_; }
    int64_t Stat(const std::string& key) const;

  private:
    void ReadLoop();

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool ended_ = false;
    int centerPort_ = 0;
    std::vector<int> relayPorts_;
    std::map<std::string, int64_t> stats_;
};

// The peer script: $NAVAL_SOURCE_DIR, else the source folder this was built from.
std::string PeerScriptPath();

}  // namespace naval::relaytest
