/*
 * Times how long a TCP connect takes to be answered, on a thread that starts in the constructor
 * and is joined in the destructor. The thread and its owner share three atomics: the owner sets a
 * stop flag, and the thread stores the time before it sets the done flag, so whoever sees done
 * also sees the final time. A separate function turns a time into the text for display.
 */
#include "lobby/net/NetworkProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace naval {

TcpPing::TcpPing(const std::string& ip, std::int32_t port, int timeoutMs)
    : thread_(&TcpPing::Run, this, ip, port, timeoutMs) {}

TcpPing::~TcpPing() {
    stop_ = true;
    thread_.join();
}

// Each way out sets done_, and ms_ keeps its -1 unless the server answered. A bad address or a
// port outside 1 to 65535 therefore finishes at once with -1.
void TcpPing::Run(std::string ip, std::int32_t port, int timeoutMs) {
    in_addr address{};
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0 || inet_pton(AF_INET, ip.c_str(), &address) != 1 || port <= 0 || port > 65535) {
        if (s >= 0) ::close(s);
        done_ = true;
        return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr = address;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    bool answered =
        ::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 || errno == ECONNREFUSED;
    if (!answered && errno == EINPROGRESS) {
        pollfd p{s, POLLOUT, 0};
        while (!stop_ && elapsed() < static_cast<float>(timeoutMs)) {
            // Waits in slices of 10 ms, so a destructor that has set stop_ is not held up for the
            // whole time-out.
            if (::poll(&p, 1, 10) > 0) {
                int err = 0;
                socklen_t len = sizeof err;
                // A socket turns writable on failure as well as on success; the pending error
                // tells the two apart.
                getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len);
                answered = err == 0 || err == ECONNREFUSED;  // a refusal is a round trip too
                break;
            }
        }
    }
    if (answered) ms_ = elapsed();
    ::close(s);
    done_ = true;
}

// Clamping before the cast keeps the value in the range of int: 512.7 gives 460ms, 37.9 gives 37ms
// and -1 gives -1ms.
std::string DelayText(float ms) {
    const int whole = static_cast<int>(std::clamp(ms, -1.0e6f, 460.0f));
    return std::to_string(whole) + "ms";
}

}  // namespace naval
