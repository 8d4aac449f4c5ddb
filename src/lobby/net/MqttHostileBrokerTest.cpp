// The MQTT transport against a broker that misbehaves (tests/peers/hostile_broker.py): whatever
// arrives, the client logs, reports the lost connection, and the next client is served again.
// A fault that brought the library down would end this test binary.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "lobby/net/LobbyTestPeer.h"
#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/MqttClient.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Generous: these wait for another process, on a machine shared with other builds.
template <class Pred>
bool WaitLong(Pred pred) {
    for (int i = 0; i < 10000 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return pred();
}

class HostileBroker {
  public:
    explicit HostileBroker(std::vector<std::string> args) {
        std::vector<std::string> argv{"/usr/bin/python3",
                                      testing::SourceDir() + "/tests/peers/hostile_broker.py"};
        argv.insert(argv.end(), args.begin(), args.end());
        process_ = std::make_unique<testing::ChildProcess>(std::move(argv));
        const std::string line = process_->ReadLine();
        if (line.rfind("READY ", 0) == 0) port_ = std::stoi(line.substr(6));
    }
    int port() const { return port_; }

  private:
    std::unique_ptr<testing::ChildProcess> process_;
    int port_ = 0;
};

struct Fault {
    std::string name;
    std::vector<std::string> args;
    bool opensFirst;  // the fault comes after the connection is open
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

std::vector<Fault> Faults() {
    std::vector<Fault> faults{
        {"UnknownProperty", {"--fault", "property"}, true}, {"CutPublish", {"--fault", "cut"}, true},
        {"CutLength", {"--fault", "cutlength"}, true},      {"HugeLength", {"--fault", "huge"}, true},
        {"ReservedTypes", {"--fault", "badtype"}, true},    {"ShortConnack", {"--fault", "connack"}, false},
    };
    // Random bytes brought the library down about one run in six; a dozen seeds.
    for (int seed = 1; seed <= 12; ++seed)
        faults.push_back({"Random4KiB" + std::to_string(seed),
                          {"--fault", "random", "--seed", std::to_string(seed), "--bytes", "4096"},
                          true});
    // Garbage in place of the broker's answer to the connect.
    for (int seed = 1; seed <= 4; ++seed)
        faults.push_back({"RandomConnack" + std::to_string(seed),
                          {"--fault", "connectrandom", "--seed", std::to_string(seed), "--bytes", "4096"},
                          false});
    return faults;
}

class MqttHostileBroker : public ::testing::TestWithParam<Fault> {};

TEST_P(MqttHostileBroker, TheClientLogsTheLossAndTheNextConnectionIsServed) {
    const Fault& fault = GetParam();
    testing::LogCapture log;
    testing::RecordingLobbyEvents events;
    HostileBroker broker(fault.args);
    ASSERT_NE(broker.port(), 0);
    {
        MqttClient first("hostile-first-" + fault.name);
        first.SetEvents(&events);
        first.StartServer("127.0.0.1", broker.port(), EProcessor::Protobuf);
        ASSERT_TRUE(WaitLong([&] { return !first.IsSocketConnecting() && !first.IsSocketOpen(); }));
        if (fault.opensFirst) {
            // A connection that was open and is lost goes the way of a failed connect: a reconnect.
            ASSERT_TRUE(WaitLong([&] { return !events.Connects().empty(); }));
            EXPECT_EQ(events.Connects(), std::vector<bool>{false});
            EXPECT_TRUE(log.Has(LogType::Log, "ConnectionClosed"));
        }
        // The loss is logged by the network thread, which may come just after the state flips.
        EXPECT_TRUE(WaitLong([&] { return log.Has(LogType::Error, "Lobby MQTT: "); }));
    }

    MqttClient second("hostile-second-" + fault.name);
    second.StartServer("127.0.0.1", broker.port(), EProcessor::Protobuf);
    ASSERT_TRUE(WaitLong([&] { return second.IsSocketOpen(); }));
    std::vector<std::int32_t> replies;
    second.Execute(lobby::ExitMatchReq(), [&](const Response& r) { replies.push_back(r.sequenceId); });
    ASSERT_TRUE(WaitLong([&] {
        second.UpdateMessageQueue();
        return !replies.empty();
    }));
    EXPECT_EQ(replies, std::vector<std::int32_t>{1'000'000});
}

INSTANTIATE_TEST_SUITE_P(Faults, MqttHostileBroker, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace naval
