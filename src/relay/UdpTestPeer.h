/*
 * Plays the relay's side of a test over one blocking socket, with no thread of its own. A
 * successful Receive stores the sender's address in from_, and Send and SendBytes address whatever
 * from_ holds. A test therefore has to receive a client datagram, or call SetTarget, before it
 * sends anything.
 */
#pragma once

// A server endpoint for the relay client's tests: a UDP socket on 127.0.0.1 that receives the
// client's packets and answers with hand-made ones.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "relay/wire/CSPkg.h"
#include "relay/wire/RelayAddr.h"

namespace naval::libKandrel::testing {

class UdpTestPeer {
  public:
    struct Received {
        cs_relay::CSPkg pkg;
        std::vector<uint8_t> bytes;
        sockaddr_in from{};
    };

    UdpTestPeer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0, so the system picks a free one; getsockname then reads back which it
        // chose.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~UdpTestPeer() { ::close(fd_); }
    UdpTestPeer(const UdpTestPeer&) = delete;
    UdpTestPeer& operator=(const UdpTestPeer&) = delete;

    uint16_t Port() const { return port_; }
    cs_relay::RelayAddr Addr() const {
        cs_relay::RelayAddr a;
        // The first octet sits in the lowest byte: 127 there and 1 in the top byte make 127.0.0.1.
        a.ulRelayIP = 127u | 1u << 24;
        a.wRelayPort = port_;
        return a;
    }

    // The next datagram within `waitMs`, or none.
    std::optional<Received> Receive(int waitMs = 2000) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return std::nullopt;
        Received r;
        // Larger than the client's 1024-byte packet limit, so its datagrams are not cut; the later
        // resize leaves exactly the bytes received, which tests compare with those sent.
        r.bytes.resize(2048);
        socklen_t len = sizeof r.from;
        const ssize_t n =
            recvfrom(fd_, r.bytes.data(), r.bytes.size(), 0, reinterpret_cast<sockaddr*>(&r.from), &len);
        if (n < 0) return std::nullopt;
        r.bytes.resize(static_cast<size_t>(n));
        int32_t used = 0;
        r.pkg.unpack(r.bytes, static_cast<int32_t>(n), used, 1);
        from_ = r.from;
        return r;
    }
    // The next datagram of command `cmd`, skipping others.
    std::optional<Received> ReceiveCmd(uint8_t cmd, int waitMs = 2000) {
        // The wait applies to each datagram, not to the whole search, and skipped datagrams still
        // change the address that Send uses.
        for (int i = 0; i < 200; ++i) {
            auto r = Receive(waitMs);
            if (!r) return std::nullopt;
            if (r->pkg.stHead.bCmd == cmd) return r;
        }
        return std::nullopt;
    }

    // Sends `pkg` with the given head to the last sender.
    void Send(cs_relay::CSPkg& pkg, uint8_t cmd, const cs_relay::RoomID& room, uint8_t seat, uint32_t seq) {
        // Overwrites the caller's head, so one packet can be sent repeatedly with different
        // numbers or seats.
        pkg.stHead.stRoomID = room;
        pkg.stHead.bSeatIdx = seat;
        pkg.stHead.dwSeqNo = seq;
        pkg.stHead.bCmd = cmd;
        std::vector<uint8_t> out(1024);
        int32_t used = 0;
        pkg.pack(out, 1024, used, 1);
        SendBytes(std::vector<uint8_t>(out.begin(), out.begin() + used));
    }
    // Sends the bytes unchecked, so tests can produce empty, oversized or malformed datagrams.
    void SendBytes(const std::vector<uint8_t>& bytes) {
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&from_), sizeof from_);
    }
    const sockaddr_in& LastSender() const { return from_; }
    void SetTarget(const sockaddr_in& to) { from_ = to; }

  private:
    int fd_ = -1;
    uint16_t port_ = 0;
    sockaddr_in from_{};
};

}  // namespace naval::libKandrel::testing
