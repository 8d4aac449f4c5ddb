/*
 * Exchanges packets with one UDP peer, using a sender thread, a receiver thread and the owner's
 * calls. SendPkg stamps and packs a packet, then sends it at once or queues it for SenderLoop,
 * which also repeats unanswered requests. Incoming datagrams pass through ReceiveSome and the
 * filters of Accept into a list, and Update hands them to the handlers on its caller's thread.
 * Init opens the socket and starts the threads; Free stops them before it closes anything.
 */
#include "relay/UDPSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "relay/Config.h"

namespace naval::libKandrel {

using cs_relay::CSPkg;

namespace {

std::string Dump(CSPkg& pkg) {
    std::string text;
    pkg.visualize(text, -1, '\n');
    return text;
}

}  // namespace

UDPSocket::UDPSocket(RelayContext& sdk) : sdk(sdk) {}

// The threads must be joined before the members they use go away; destroying a std::thread that is
// still joinable would end the process.
UDPSocket::~UDPSocket() {
    Free();
}

sockaddr_in UDPSocket::EndPoint(const cs_relay::RelayAddr& addr) {
    sockaddr_in ep{};
    ep.sin_family = AF_INET;
    const uint32_t ip = addr.ulRelayIP;
    // The lowest byte of ulRelayIP is the first octet, so 0x0100007F becomes 127.0.0.1. Writing
    // the octets one by one gives the same result on any host byte order.
    const uint8_t octets[4] = {static_cast<uint8_t>(ip), static_cast<uint8_t>(ip >> 8),
                               static_cast<uint8_t>(ip >> 16), static_cast<uint8_t>(ip >> 24)};
    std::memcpy(&ep.sin_addr.s_addr, octets, 4);
    ep.sin_port = htons(addr.wRelayPort);
    return ep;
}

bool UDPSocket::Resolve(const std::string& host, int port, sockaddr_in& out, std::string& error) {
    // Checked before the cast to 16 bits, which would silently turn 70000 into 4464.
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is out of range";
        return false;
    }
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    // A dotted address is taken as it is, without a lookup. Only a name goes on to getaddrinfo,
    // which can block the caller.
    if (inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1) return true;
    if (host.empty()) {
        error = "empty address";
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int r = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (r != 0 || found == nullptr) {
        error = "cannot resolve \"" + host + "\": " + gai_strerror(r);
        return false;
    }
    // Takes the first address found and leaves the port set above alone. It is copied out before
    // the list that owns it is freed.
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

std::string UDPSocket::EndPointText(const sockaddr_in& ep) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &ep.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(ep.sin_port));
}

std::string UDPSocket::IpText(uint32_t ip) {
    // Reads the octets in the same order as EndPoint, lowest byte first.
    return std::to_string(ip & 0xFF) + "." + std::to_string((ip >> 8) & 0xFF) + "." +
           std::to_string((ip >> 16) & 0xFF) + "." + std::to_string(ip >> 24);
}

uint16_t UDPSocket::LocalPort() const {
    // Returns 0 when there is no open socket or the query fails. Otherwise this is the port the
    // system picked, since Init binds to port 0.
    if (socket < 0) return 0;
    sockaddr_in local{};
    socklen_t len = sizeof local;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &len) != 0) return 0;
    return ntohs(local.sin_port);
}

bool UDPSocket::Init(const sockaddr_in& epTarget, int sendBufferSize, int recvBufferSize) {
    if (socket >= 0) {
        sdk.Log().LogError("udp socket already initialised");
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) {
        sdk.Log().LogError(std::string("udp socket not opened: ") + std::strerror(errno));
        return false;
    }
    // The buffer sizes are wishes: the system may adjust them, and a refusal does not stop Init.
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferSize, sizeof sendBufferSize);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &recvBufferSize, sizeof recvBufferSize);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        sdk.Log().LogError(std::string("udp socket not bound: ") + std::strerror(errno));
        ::close(fd);
        return false;
    }
    // Non-blocking, so neither a wake-up nor the read that clears it can stall its thread.
    // Wake-ups that come before the read add up in the counter and are taken as one.
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        sdk.Log().LogError(std::string("udp socket wake-up not created: ") + std::strerror(errno));
        ::close(fd);
        return false;
    }
    // The members are published only once every step that can fail is done, so a failed Init
    // leaves socket at -1 and can be tried again. working must be true before the threads start,
    // or their loops would end at once.
    socket = fd;
    targetEndPoint = epTarget;
    working.store(true, std::memory_order_release);
    tReceiver = std::thread([this] { ReceiverLoop(); });
    tSender = std::thread([this] { SenderLoop(); });
    return true;
}

std::vector<uint8_t> UDPSocket::SendPkg(CSPkg& pkg, uint8_t cmdID, int redundance) {
    std::vector<uint8_t> packed;
    uint32_t seq = 0;
    {
        // packBuffer is shared by all callers, so stamping and packing happen under one lock and
        // the bytes are copied out before it is released. The header of the caller's pkg is
        // overwritten.
        std::lock_guard lock(packLocker);
        const cs_relay::RoomID room = sdk.RoomID();
        pkg.stHead.stRoomID = room;
        pkg.stHead.bSeatIdx = sdk.SelfSeatIndex();
        pkg.stHead.bCheckCode = 0;
        pkg.stHead.bCmd = cmdID;
        // The number is used up even if packing fails, which leaves a gap. For a request it is
        // also the key under which Accept finds the entry to erase.
        seq = sendSeqNo.fetch_add(1, std::memory_order_relaxed);
        pkg.stHead.dwSeqNo = seq;
        if (Config::ENABLE_DEBUG) {
            sdk.Log().LogDebug("sending packet...");
            sdk.Log().LogDebug(Dump(pkg));
        }
        int32_t used = 0;
        const int r = pkg.pack(packBuffer, MAX_PACKET_SIZE, used, cs_relay::CSPkg::CURRVERSION);
        if (r != 0) {
            sdk.Log().LogError("packet of command " + std::to_string(cmdID) +
                               " not packed: " + cs_relay::QelError::Name(r));
            return {};
        }
        packed.assign(packBuffer.begin(), packBuffer.begin() + used);
    }
    // Kept for resending before it is queued, so that the sender thread, woken by the queue,
    // also sees the request it has to time.
    const bool request = cs_relay::ProtocolHelper::IsReliableUDP(cmdID);
    if (request) {
        {
            std::lock_guard lock(dictResendBufferLocker);
            dictResendBuffer[seq] = ResendUnit{packed, sdk.Time().NowTicks()};
            // A copy of the map's size that ReceiverLoop can read without the lock. It is stored
            // under the lock wherever the map grows or shrinks, so the two stay in step.
            requestsPending.store(dictResendBuffer.size(), std::memory_order_release);
        }
        // The reply must be seen when it arrives, not at the owner's next Update.
        if (ownerReceives.load(std::memory_order_acquire)) WakeReceiver();
    }
    // The notification is sent after the lock is released, so the sender thread does not wake just
    // to wait for that lock.
    bool wake = false;
    {
        std::lock_guard lock(sendBufferLocker);
        // A request goes through the sender thread, which then times its resending.
        wake = SendOrQueue(packed, redundance > 1 ? redundance : 1, !request);
    }
    if (wake) sendWake.notify_one();
    return packed;
}

// Sends bytes that are already packed, with their old sequence number, so the reply to a repeated
// request still matches its entry.
void UDPSocket::Send(const std::vector<uint8_t>& data) {
    bool wake = false;
    {
        std::lock_guard lock(sendBufferLocker);
        wake = SendOrQueue(data, 1, true);
    }
    if (wake) sendWake.notify_one();
}

// The caller holds sendBufferLocker. True means that something was queued and sendWake must be
// notified. If 3 copies are wanted and the system takes 1, the other 2 are queued.
bool UDPSocket::SendOrQueue(const std::vector<uint8_t>& data, int copies, bool now) {
    // Sent now only behind nothing: a datagram must never overtake one sent before it (the relay
    // drops the state bytes of an input older than one it has).
    int left = copies;
    // An empty queue alone does not prove that nothing is ahead: SenderLoop may have swapped the
    // batch out and still be sending it, which senderBusy shows.
    if (now && sendBuffer.empty() && !senderBusy && working.load(std::memory_order_acquire))
        left = SendCopiesNow(data, copies);
    for (int i = 0; i < left; ++i) sendBuffer.push_back(data);
    return left > 0;
}

int UDPSocket::SendCopiesNow(const std::vector<uint8_t>& data, int copies) {
    // The copies of an input leave together: one call for all of them instead of one each.
    constexpr int kAtOnce = 8;
    // Every copy points at the same bytes. The cast is needed because iovec has no const form;
    // sending only reads them.
    std::array<iovec, 1> iov{{{const_cast<uint8_t*>(data.data()), data.size()}}};
    std::array<mmsghdr, kAtOnce> msgs;
    // Returns how many copies are still unsent. 20 copies go out in calls of 8, 8 and 4. The
    // caller's lock is held throughout, so the calls must not block.
    while (copies > 0) {
        const int n = std::min(copies, kAtOnce);
        for (int i = 0; i < n; ++i) {
            msgs[i] = {};
            msgs[i].msg_hdr.msg_name = &targetEndPoint;
            msgs[i].msg_hdr.msg_namelen = sizeof targetEndPoint;
            msgs[i].msg_hdr.msg_iov = iov.data();
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        const int sent = sendmmsg(socket, msgs.data(), static_cast<unsigned>(n), MSG_DONTWAIT);
        if (sent < 0) {
            // The system's buffer is full: the rest waits for the sender thread.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return copies;
            // Any other failure loses this copy only, as a single send would.
            sdk.Log().LogError("socket send to [" + EndPointText(targetEndPoint) + "] failed: " + std::strerror(errno));
            // Counting the failed copy as done guarantees that the loop ends even if every send
            // fails.
            --copies;
            continue;
        }
        for (int i = 0; i < sent; ++i) {
            PACKET_SEND.fetch_add(msgs[i].msg_len, std::memory_order_relaxed);
            if (Config::ENABLE_DEBUG)
                sdk.Log().LogDebug("socket send " + std::to_string(msgs[i].msg_len) + " bytes of data to [" +
                                   EndPointText(targetEndPoint) + "]");
        }
        // A short count leaves the failing copy first in the next call, which reports its error.
        copies -= sent;
    }
    return 0;
}

bool UDPSocket::SendDatagram(const std::vector<uint8_t>& data, int flags) {
    const ssize_t n = sendto(socket, data.data(), data.size(), flags,
                             reinterpret_cast<const sockaddr*>(&targetEndPoint), sizeof targetEndPoint);
    if (n < 0) {
        // False means only that a non-blocking send found no room. Any other failure is logged and
        // returns true, as there is nothing to try again.
        if ((flags & MSG_DONTWAIT) != 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        sdk.Log().LogError("socket send to [" + EndPointText(targetEndPoint) + "] failed: " + std::strerror(errno));
        return true;
    }
    PACKET_SEND.fetch_add(n, std::memory_order_relaxed);
    if (Config::ENABLE_DEBUG)
        sdk.Log().LogDebug("socket send " + std::to_string(n) + " bytes of data to [" + EndPointText(targetEndPoint) +
                           "]");
    return true;
}

void UDPSocket::SenderLoop() {
    std::vector<std::vector<uint8_t>> batch;
    while (working.load(std::memory_order_acquire)) {
        const int64_t now = sdk.Time().NowTicks();
        // INT64_MAX stands for no request pending, and then the wait below has no time limit.
        int64_t nextDue = INT64_MAX;
        {
            std::lock_guard lock(dictResendBufferLocker);
            for (auto& [seq, unit] : dictResendBuffer) {
                if (now - unit.sendtime >= kResendAfterTicks) {
                    // Takes sendBufferLocker while dictResendBufferLocker is held. Taking the two
                    // in the opposite order anywhere would risk a deadlock.
                    Send(unit.packedData);
                    unit.sendtime = now;
                }
                // Computed after sendtime is renewed, so a request just repeated counts from now.
                // Repeats go on until Accept erases the entry.
                nextDue = std::min(nextDue, unit.sendtime + kResendAfterTicks);
            }
        }
        {
            std::unique_lock lock(sendBufferLocker);
            // Sleeps until a datagram is queued, the next request falls due or Free; with
            // nothing pending the thread costs nothing.
            if (sendBuffer.empty() && working.load(std::memory_order_acquire)) {
                if (nextDue == INT64_MAX) {
                    sendWake.wait(lock);
                } else {
                    // Ten ticks make a microsecond, so 250,000 ticks wait 25 ms. Without the floor
                    // of one millisecond, a remainder of 3 ticks would round down to no wait and
                    // the loop would spin.
                    const int64_t waitTicks = std::max<int64_t>(nextDue - now, Clock::kTicksPerMillisecond);
                    sendWake.wait_for(lock, std::chrono::microseconds(waitTicks / 10));
                }
            }
            // The swap and senderBusy change under one lock, so no other thread can see an empty
            // queue with the flag still down while a batch is on its way.
            batch.swap(sendBuffer);
            senderBusy = !batch.empty();
        }
        // A timeout or a spurious wake-up ends here, and the next pass looks for due requests
        // again.
        if (batch.empty()) continue;
        // Runs without the lock and may block while the system's buffer is full; callers can go on
        // queueing meanwhile.
        for (const auto& data : batch) SendDatagram(data, 0);
        batch.clear();
        std::lock_guard lock(sendBufferLocker);
        senderBusy = false;
    }
}

void UDPSocket::ReceiverLoop() {
    while (working.load(std::memory_order_acquire)) {
        // Blocks until a datagram arrives (unless the owner reads them) or the wake-up descriptor
        // is signalled: by Free, a change of owner reading, or a request sent meanwhile.
        const bool watchSocket = !ownerReceives.load(std::memory_order_acquire) ||
                                 requestsPending.load(std::memory_order_acquire) > 0;
        pollfd p[2] = {{wakeFd, POLLIN, 0}, {socket, POLLIN, 0}};
        // With a count of 1 the socket is left out and its revents stay 0. There is no timeout, so
        // any change to what should be watched needs WakeReceiver.
        const int ready = poll(p, watchSocket ? 2 : 1, -1);
        if (ready <= 0) continue;
        if ((p[0].revents & POLLIN) != 0) {
            // The read sets the counter back to zero; otherwise poll would return at once on every
            // pass.
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd, &count, sizeof count);
        }
        if (watchSocket && (p[1].revents & POLLIN) != 0) ReceiveSome(kReadBatch);
    }
}

void UDPSocket::WakeReceiver() {
    // Does nothing before Init has created the descriptor or after Free has closed it.
    if (wakeFd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
}

void UDPSocket::SetOwnerReceives(bool on) {
    // Setting the same value again does nothing. On a change the receiver must be woken, because
    // its current poll still watches the old set.
    if (ownerReceives.exchange(on, std::memory_order_acq_rel) == on) return;
    WakeReceiver();
}

int UDPSocket::ReceiveSome(int most) {
    // Both the receiver thread and the owner can read, and they share readedData. Holding the lock
    // through Accept also keeps packets listed in the order they were read.
    std::lock_guard receiving(receiveLocker);
    const int count = std::clamp(most, 1, kReadBatch);
    std::array<mmsghdr, kReadBatch> msgs;
    std::array<iovec, kReadBatch> iov;
    std::array<sockaddr_in, kReadBatch> from;
    for (int i = 0; i < count; ++i) {
        from[i] = {};
        // Each datagram has its own slot in readedData: number i starts at i * kReadSlot.
        iov[i] = {readedData.data() + static_cast<std::size_t>(i) * kReadSlot, kReadSlot};
        msgs[i] = {};
        msgs[i].msg_hdr.msg_name = &from[i];
        msgs[i].msg_hdr.msg_namelen = sizeof from[i];
        msgs[i].msg_hdr.msg_iov = &iov[i];
        msgs[i].msg_hdr.msg_iovlen = 1;
    }
    // MSG_TRUNC: each length is the datagram's own, so that a longer one shows.
    const int got = recvmmsg(socket, msgs.data(), static_cast<unsigned>(count), MSG_TRUNC | MSG_DONTWAIT, nullptr);
    if (got < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            sdk.Log().LogError(std::string("socket receive failed: ") + std::strerror(errno));
        return 0;
    }
    for (int i = 0; i < got; ++i)
        Accept(std::span<const uint8_t>(readedData).subspan(static_cast<std::size_t>(i) * kReadSlot, kReadSlot),
               msgs[i].msg_len, from[i]);
    // Counts datagrams read, including those Accept dropped, because Update uses it to tell
    // whether the socket ran empty.
    return got;
}

void UDPSocket::Accept(std::span<const uint8_t> data, std::size_t n, const sockaddr_in& from) {
    // Counted before any filter, so datagrams that are dropped below are in the total too.
    PACKET_RECV.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed);
    if (Config::ENABLE_DEBUG)
        sdk.Log().LogDebug("socket receive " + std::to_string(n) + " bytes of data from [" +
                           EndPointText(from) + "]");
    // Only the one peer may talk to this socket.
    if (from.sin_addr.s_addr != targetEndPoint.sin_addr.s_addr || from.sin_port != targetEndPoint.sin_port)
        return;
    // n is the datagram's full length, even if its slot held only part of it. kReadSlot must
    // therefore be no smaller than MAX_PACKET_SIZE, or unpack would be told of bytes that are not
    // there.
    if (n == 0 || n > MAX_PACKET_SIZE) return;

    CSPkgAndTime item;
    int32_t used = 0;
    if (item.pkg.unpack(data, static_cast<int32_t>(n), used, cs_relay::CSPkg::CURRVERSION) != 0) return;
    // Comes before the resend map is touched, so a packet for another room cannot settle a pending
    // request.
    if (!(item.pkg.stHead.stRoomID == sdk.RoomID())) {
        sdk.Log().LogError("error roomid");
        return;
    }
    if (Config::ENABLE_DEBUG) {
        sdk.Log().LogDebug("receiving packet...");
        sdk.Log().LogDebug(Dump(item.pkg));
    }
    if (cs_relay::ProtocolHelper::IsReliableUDP(item.pkg.stHead.bCmd)) {
        std::lock_guard lock(dictResendBufferLocker);
        // A reply that answers nothing pending (a second copy, or a stray one) is dropped.
        const bool answered = dictResendBuffer.erase(item.pkg.stHead.dwSeqNo) != 0;
        requestsPending.store(dictResendBuffer.size(), std::memory_order_release);
        if (!answered) return;
    }
    // Stamped on acceptance, so handlers get this time and not the later time of the Update that
    // delivers the packet.
    item.time = sdk.Time().NowTicks();
    std::lock_guard lock(lstProtocolPkgsLocker);
    lstProtocolPkgs.push_back(std::move(item));
}

void UDPSocket::Update() {
    if (!working.load(std::memory_order_acquire)) return;
    if (ownerReceives.load(std::memory_order_acquire)) {
        // Bounded, so that a flood cannot hold the owner here. A read that comes back short found
        // the socket empty: no further call just to hear so.
        for (int read = 0; read < kOwnerReadsPerUpdate;) {
            // The last read is cut to what the bound leaves: with a batch of 16 and a bound of 40,
            // the reads ask for 16, 16 and 8.
            const int want = std::min(kReadBatch, kOwnerReadsPerUpdate - read);
            const int got = ReceiveSome(want);
            read += got;
            if (got < want) break;
        }
    }
    {
        std::lock_guard lock(lstProtocolPkgsLocker);
        if (lstProtocolPkgs.empty()) return;
        // After the swap, handlers run without the lock and the receiver can keep adding. A
        // handler must not call Update, which would swap the list being walked here.
        delivering.swap(lstProtocolPkgs);
    }
    // Room and seat are read once for the whole batch. The room is compared again because it may
    // have changed since Accept let the packet in.
    const cs_relay::RoomID room = sdk.RoomID();
    const uint8_t seat = sdk.SelfSeatIndex();
    for (auto& item : delivering) {
        // A handler may have freed the socket; nothing is delivered after that.
        if (!working.load(std::memory_order_acquire)) break;
        if (item.pkg.stHead.stRoomID == room && item.pkg.stHead.bSeatIdx == seat) {
            OnRecvPacket.Raise(item.pkg, item.time);
        } else {
            sdk.Log().LogError("pkg not mine, ignore it");
        }
    }
    // Also discards what was left when a handler freed the socket.
    delivering.clear();
}

void UDPSocket::Free() {
    // Can be called repeatedly: the joins and closes below are each guarded. It must not run on
    // either of the two threads, since a thread cannot join itself.
    working.store(false, std::memory_order_release);
    // Also waits out a send on an owner's thread: none starts after this.
    { std::lock_guard lock(sendBufferLocker); }
    // SenderLoop tests working under the lock just taken, so by now it has either seen false or is
    // already waiting. Without that step this notice could fall between its test and its wait, and
    // the join would hang.
    sendWake.notify_all();
    WakeReceiver();
    // Both threads end before the descriptors are closed, so neither can use a number the system
    // has since given to something else.
    if (tSender.joinable()) tSender.join();
    if (tReceiver.joinable()) tReceiver.join();
    if (socket >= 0) {
        // What was queued last (a logout, the lag report) still leaves once; nothing waits for it.
        std::vector<std::vector<uint8_t>> rest;
        {
            std::lock_guard lock(sendBufferLocker);
            rest.swap(sendBuffer);
        }
        for (const auto& data : rest)
            sendto(socket, data.data(), data.size(), MSG_DONTWAIT,
                   reinterpret_cast<const sockaddr*>(&targetEndPoint), sizeof targetEndPoint);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        socket = -1;
    }
    if (wakeFd >= 0) {
        ::close(wakeFd);
        wakeFd = -1;
    }
}

}  // namespace naval::libKandrel
