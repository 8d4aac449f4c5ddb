/*
 * Measures against a real loopback socket: first listening, then closed so that the connect is
 * refused, then with text that is no address. One probe serves all three, so each StartPing also
 * replaces the finished measurement before it.
 */
#include "lobby/net/NetworkProbe.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace naval {
namespace {

// Gives up after about one second, short of the probe's default time-out of 2000 ms, so an
// unanswered connect shows up as a failed wait.
bool WaitDone(const INetworkProbe& probe) {
    for (int i = 0; i < 500 && !probe.PingDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return probe.PingDone();
}

TEST(NetworkProbe, RoundTripToAListeningOrRefusingPortAndNoneToABadAddress) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 1);
    // The address was bound with port 0, which lets the system pick a free port; reading it back
    // tells which.
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);

    TcpNetworkProbe probe;
    EXPECT_FALSE(probe.PingDone());
    probe.StartPing("127.0.0.1", port);
    ASSERT_TRUE(WaitDone(probe));
    EXPECT_GE(probe.PingMs(), 0.0f);

    ::close(listener);  // now refused: still an answer
    probe.StartPing("127.0.0.1", port);
    ASSERT_TRUE(WaitDone(probe));
    EXPECT_GE(probe.PingMs(), 0.0f);

    probe.StartPing("not an address", port);
    ASSERT_TRUE(WaitDone(probe));
    EXPECT_EQ(probe.PingMs(), -1.0f);
}

TEST(NetworkProbe, DelayTextIsWholeMillisecondsUpTo460) {
    EXPECT_EQ(DelayText(512.7f), "460ms");
    EXPECT_EQ(DelayText(37.9f), "37ms");
    EXPECT_EQ(DelayText(-1.0f), "-1ms");  // no answer
}

}  // namespace
}  // namespace naval
