#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "relay/ErrorID.h"

namespace naval::relaytest {

// One room of relay clients (facades, no battle) played through the Python test relay.
struct ScenarioOptions {
    int clients = 2;
    int frames = 150;
    double loss = 0;     // each direction
    double dup = 0;      // each direction
    double reorder = 0;  // each direction
    double delayMs = 0;  // one way
    int seed = 1;
    int redundance = 2;  // copies of an input with events; state-only inputs go once
    bool pingTest = false;
    int relays = 1;
    std::string pingDelay;  // echo delay ms per relay, "60,10,30"
    std::string pingLoss;   // pings dropped per relay
    int64_t serverTimeoutMs = 10'000;
    int pollMs = 2;                     // how often a client looks for frames
    int64_t deadlineMs = 0;             // 0: frames at 30 a second plus 20 s
    std::vector<std::string> peerArgs;  // further fault options of the peer
    bool verbose = false;
};

struct ClientResult {
    std::vector<std::pair<libKandrel::ErrorID, int>> errors;
    int framesReceived = 0;
    bool inOrder = true;
    bool inputsComplete = true;  // one input per seat per frame, state restored, events once
    int statesOmitted = 0;       // inputs sent without their unchanged state bytes
    int eventsSent = 0;
    int eventsSeen = 0;    // this client's own events found in the frames
    int framesResent = 0;  // frames handed out with a resend count above 0
    int64_t inputResends = 0;  // input datagrams sent again while their events were owed
    int64_t inputsGivenUp = 0;
    double framesPerSecond = 0;
    double worstDelayMs = 0;
    int relayPort = 0;
    bool everybodyReady = false;
    std::string problem;                  // first fault found
    std::vector<std::string> errorLines;  // the client's error log lines
    bool HasErrorLine(const std::string& text) const;
};

struct ScenarioResult {
    bool started = false;
    std::string error;
    std::vector<ClientResult> clients;
    bool identical = true;
    bool inOrder = true;
    bool inputsComplete = true;
    int64_t resendRequests = 0;
    int64_t maxRangesPerRequest = 0;
    int framesResent = 0;
    double worstDelayMs = 0;
    double minFramesPerSecond = 0;
    double cpuMsPerClientMinute = 0;
    int64_t eventsSent = 0, eventsTaken = 0, eventsInFrames = 0;
    int64_t inputResends = 0, inputsGivenUp = 0;
    int selectedRelay = -1;
    std::vector<int> relayPorts;
    std::map<std::string, int64_t> peerStats;
    bool AllErrorsAre(libKandrel::ErrorID id, int param) const;
    bool NoErrors() const;
    std::string Summary() const;
};

std::string PeerArgs(const ScenarioOptions& o);
ScenarioResult RunScenario(const ScenarioOptions& options);

}  // namespace naval::relaytest
