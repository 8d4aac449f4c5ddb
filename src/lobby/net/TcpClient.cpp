/*
 * Runs one lobby connection on a thread of its own. StartServer checks the address, creates the
 * socket and wake event and starts the thread, which connects, then cuts the received bytes into
 * frames and queues them. SendData writes on the calling thread. SocketClose stops and joins the
 * thread before it closes the descriptors both sides use. It has to come before another
 * StartServer, even after a lost connection, because assigning to a joinable std::thread
 * terminates the program.
 */
#include "lobby/net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lobby/net/ILobbyEvents.h"
#include "lobby/net/NetworkReachability.h"
#include "lobby/net/TcpFrameReader.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

// The thread works on this object, and destroying a joinable std::thread would terminate the
// program.
TcpClient::~TcpClient() {
    SocketClose();
}

void TcpClient::StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) {
    if (Reachability::Current() == NetworkReachability::NotReachable) return;
    Debug::Log("ServerUrl: " + ip + ":" + std::to_string(port));
    SetProcessorStream(processorStream);
    in_addr address{};
    // inet_pton takes dotted IPv4 only, so a host name is refused, not resolved. The port range
    // keeps the later cast to 16 bits exact: 65536 would become 0.
    if (inet_pton(AF_INET, ip.c_str(), &address) != 1 || port <= 0 || port > 65535) {
        Debug::LogError("Lobby TCP: \"" + ip + ":" + std::to_string(port) +
                        "\" is not an IPv4 address and port");
        return;
    }
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0) {
        Debug::LogError(std::string("Lobby TCP: no socket: ") + std::strerror(errno));
        return;
    }
    // The thread sleeps in poll until the socket or this wakes it (a close), never on a timer.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        Debug::LogError(std::string("Lobby TCP: no wake event: ") + std::strerror(errno));
        ::close(_socket);
        // Marks the descriptor as gone, so SendData and SocketClose leave it alone.
        _socket = -1;
        return;
    }
    // Both flags are set before the thread starts. Set afterwards, they could overwrite the result
    // of an attempt that had already failed.
    _isConnecting = true;
    stop_ = false;
    _thread = std::thread(&TcpClient::Run, this, address.s_addr, static_cast<std::uint16_t>(port));
}

// Connects without blocking, so that SocketClose can interrupt the attempt. The address is already
// in network byte order from inet_pton; only the port needs htons.
bool TcpClient::Connect(std::uint32_t address, std::uint16_t port) {
    const int flags = fcntl(_socket, F_GETFL, 0);
    fcntl(_socket, F_SETFL, flags | O_NONBLOCK);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = address;
    if (::connect(_socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)
        return false;
    pollfd p[2] = {{_socket, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    while (!stop_) {
        const int n = ::poll(p, 2, -1);
        if (n < 0 && errno != EINTR) return false;
        if (n > 0 && p[0].revents != 0) break;
    }
    if (stop_) return false;
    // A refused connection also ends the wait, so SO_ERROR has to tell success from failure.
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(_socket, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return false;
    // Back to blocking mode, so a send waits for buffer space instead of failing with EAGAIN.
    fcntl(_socket, F_SETFL, flags);
    const int one = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

void TcpClient::Run(std::uint32_t address, std::uint16_t port) {
    if (!Connect(address, port)) {
        _isConnecting = false;
        return;
    }
    Debug::Log("Connect to server success, begin receive");
    // Set before _isConnecting is cleared, so a connected client never shows both flags false in
    // between.
    open_ = true;
    _isConnecting = false;
    Receive();
}

// Runs on the receiving thread, which cannot join itself, so the descriptors stay open until
// SocketClose.
void TcpClient::Lost(const char* why) {
    Debug::Log(why);
    // The pending requests are forgotten, without callback or time-out.
    const bool wasOpen = CloseAndForget(open_);
    if (wasOpen && !stop_) ReportConnectionLost();
}

void TcpClient::Receive() {
    TcpFrameReader reader;
    std::vector<std::uint8_t> chunk(kReadChunk);
    pollfd p[2] = {{_socket, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    while (!stop_) {
        const int n = ::poll(p, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            Lost("SelectError Close Socket");
            return;
        }
        // A wake-up alone leaves the socket's revents at 0 and leads back to the stop_ test.
        if (n == 0 || p[0].revents == 0) continue;
        const ssize_t got = ::recv(_socket, chunk.data(), chunk.size(), 0);
        if (got == 0) {
            Lost("Close Socket");
            return;
        }
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            if (!stop_) Lost("SelectError Close Socket");
            return;
        }
        // One read may hold part of a frame or several. The reader lives as long as the loop and
        // keeps the rest for the next read.
        reader.Append(std::span(chunk.data(), static_cast<std::size_t>(got)));
        while (auto frame = reader.Next()) EnqueueFrame(std::move(*frame));
        if (reader.failed()) {
            // The stream position is lost: nothing after this can be read.
            Debug::LogError("Lobby TCP: " + reader.error() + "; closing the connection");
            ::shutdown(_socket, SHUT_RDWR);
            Lost("Close Socket");
            return;
        }
    }
}

// The lock spans the whole frame, because send may take only part of it and two threads' frames
// must not mix. MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE.
void TcpClient::SendAll(const std::uint8_t* data, std::size_t size) {
    std::lock_guard lock(sendLock_);
    while (size > 0) {
        const ssize_t n = ::send(_socket, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError(std::string("Lobby TCP: send failed: ") + std::strerror(errno));
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void TcpClient::SendData(const google::protobuf::Message& command, std::int32_t requestID) {
    if (_socket < 0) return;
    if (processorStream() == EProcessor::Protobuf) {
        const std::vector<std::uint8_t> frame = CommandBuilder::BuildProto(command, requestID);
        SendAll(frame.data(), frame.size());
        return;
    }
    // BuildProto's frame already starts with its length, while JSON text gets it here: 300 bytes
    // give 2C 01 00 00.
    const std::string text = CommandBuilder::BuildJson(command, requestID);
    std::vector<std::uint8_t> frame(4 + text.size());
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
    std::memcpy(frame.data() + 4, text.data(), text.size());
    SendAll(frame.data(), frame.size());
}

void TcpClient::SocketClose() {
    // Set before the shutdown and the wake-up, so the thread finds it when poll returns and
    // reports no lost connection. Repeated calls are harmless, as closed descriptors are -1.
    stop_ = true;
    if (_socket >= 0) ::shutdown(_socket, SHUT_RDWR);
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(wakeFd_, &one, sizeof one);
    }
    if (_thread.joinable()) _thread.join();
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
    if (wakeFd_ >= 0) ::close(wakeFd_);
    wakeFd_ = -1;
    open_ = false;
    _isConnecting = false;
}

}  // namespace naval
