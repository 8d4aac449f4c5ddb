#pragma once

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "relay/Event.h"
#include "relay/RelayContext.h"
#include "relay/wire/CSPkg.h"
#include "relay/wire/RelayAddr.h"

namespace naval::libKandrel {

// The one transport of the relay client: an IPv4 UDP endpoint that talks to exactly one server
// endpoint. Packets are stamped and packed on the caller's thread and received by a receiver
// thread; received packets reach the owner only inside Update, on the owner's thread. A datagram
// leaves at once from the caller's thread when nothing sent earlier is still on its way (so an
// input every logic frame wakes no other thread); otherwise, for requests and when the system's
// buffer is full, a sender thread sends it, in the order sent. Requests (command ids below 100)
// are resent every 200 ms until a reply with their sequence number arrives. Both threads block
// until there is work (a datagram, a queued packet, a request falling due), so an idle socket
// costs no processor time.
//
// An owner that calls Update at a steady pace anyway (a battle stepping every frame) may take the
// receiving over: Update then reads what waits on the socket itself, and the receiver thread sleeps
// instead of waking for every datagram. The thread still watches the socket while a request waits
// for its reply, so that the reply stops its resending as soon as it arrives.
class UDPSocket {
  public:
    struct CSPkgAndTime {
        cs_relay::CSPkg pkg;
        int64_t time = 0;
    };
    struct ResendUnit {
        std::vector<uint8_t> packedData;
        int64_t sendtime = 0;
    };

    static constexpr int MAX_PACKET_SIZE = 1024;
    // A request is due again when it was last sent more than 200 ms ago.
    static constexpr int64_t kResendAfterTicks = 2'000'001;
    // Datagrams an Update reads at most while the owner receives; the rest wait for the next.
    static constexpr int kOwnerReadsPerUpdate = 512;

    explicit UDPSocket(RelayContext& sdk);
    ~UDPSocket();
    UDPSocket(const UDPSocket&) = delete;
    UDPSocket& operator=(const UDPSocket&) = delete;

    // Opens the socket, bound to any local address, and starts both threads. False (and a log
    // line) when the system refuses.
    bool Init(const sockaddr_in& epTarget, int sendBufferSize, int recvBufferSize);
    void SendPkg(cs_relay::CSPkg& pkg, uint8_t cmdID) { SendPkg(pkg, cmdID, 1); }
    // Returns the datagram as sent (empty when the packet could not be packed), so that the
    // caller can send the very same bytes again.
    std::vector<uint8_t> SendPkg(cs_relay::CSPkg& pkg, uint8_t cmdID, int redundance);
    void Send(const std::vector<uint8_t>& data);
    // Delivers the packets received so far to OnRecvPacket.
    void Update();
    // Whether Update reads the socket itself (see above); off after Init.
    void SetOwnerReceives(bool on);
    bool OwnerReceives() const { return ownerReceives.load(std::memory_order_acquire); }
    // Stops and joins both threads and closes the socket; pending work is abandoned.
    void Free();

    uint32_t NextSeqNo() const { return sendSeqNo.load(std::memory_order_relaxed); }
    bool Working() const { return working.load(std::memory_order_acquire); }
    // The local port the system chose (0 before Init).
    uint16_t LocalPort() const;
    const sockaddr_in& TargetEndPoint() const { return targetEndPoint; }

    // Address of a relay record: the least significant byte of `ulRelayIP` is the first octet.
    static sockaddr_in EndPoint(const cs_relay::RelayAddr& addr);
    // An IPv4 address text or a host name; false with `error` set when it cannot be resolved.
    static bool Resolve(const std::string& host, int port, sockaddr_in& out, std::string& error);
    static std::string EndPointText(const sockaddr_in& ep);
    // Dotted form of `ulRelayIP`, least significant byte first.
    static std::string IpText(uint32_t ulRelayIP);

    Event<const cs_relay::CSPkg&, int64_t> OnRecvPacket;

    // Bytes sent and received by all sockets of the process; statistics only.
    static inline std::atomic<int64_t> PACKET_SEND{0};
    static inline std::atomic<int64_t> PACKET_RECV{0};

  private:
    void SenderLoop();
    // Queues `copies` copies of `data` behind what waits, or sends them now when nothing waits
    // and `now` allows; true when the sender thread has to be woken. Under sendBufferLocker.
    bool SendOrQueue(const std::vector<uint8_t>& data, int copies, bool now);
    // One sendto; false only when the system's buffer is full and MSG_DONTWAIT was asked.
    bool SendDatagram(const std::vector<uint8_t>& data, int flags);
    // Up to `copies` copies of `data` in one system call, without waiting; how many left.
    int SendCopiesNow(const std::vector<uint8_t>& data, int copies);
    void ReceiverLoop();
    // Reads what waits, up to `most` datagrams (at most kReadBatch) in one system call, and queues
    // those for us; how many were read (0 when none was waiting or the socket failed).
    int ReceiveSome(int most);
    // Queues one datagram of `n` bytes read from `from` when it is for us.
    void Accept(std::span<const uint8_t> data, std::size_t n, const sockaddr_in& from);
    // Makes the receiver thread look again at what it has to watch.
    void WakeReceiver();

    RelayContext& sdk;
    int socket = -1;
    int wakeFd = -1;  // wakes the receiver thread for Free and when what it watches changes
    sockaddr_in targetEndPoint{};
    std::thread tSender, tReceiver;
    std::atomic<bool> working{false};
    std::atomic<bool> ownerReceives{false};
    // Requests not yet answered; the receiver thread watches the socket while there is one.
    std::atomic<size_t> requestsPending{0};
    // Both threads may read the socket: one datagram at a time, queued in the order read.
    std::mutex receiveLocker;

    std::mutex sendBufferLocker;
    std::condition_variable sendWake;
    std::vector<std::vector<uint8_t>> sendBuffer;
    // The sender thread is sending a batch it took from sendBuffer: a datagram sent now would
    // overtake it.
    bool senderBusy = false;

    // Several owner threads may send on the center socket; stamping and packing take turns.
    std::mutex packLocker;
    std::vector<uint8_t> packBuffer = std::vector<uint8_t>(MAX_PACKET_SIZE);
    std::atomic<uint32_t> sendSeqNo{1};

    std::mutex lstProtocolPkgsLocker;
    std::vector<CSPkgAndTime> lstProtocolPkgs;
    std::vector<CSPkgAndTime> delivering;

    std::mutex dictResendBufferLocker;
    std::map<uint32_t, ResendUnit> dictResendBuffer;

    // Datagrams one read takes at most: a step's usual arrivals, so that a read that comes back
    // short shows the socket empty and no second call is needed to find it so.
    static constexpr int kReadBatch = 16;
    // One byte more than the largest packet per slot, so that a longer datagram shows.
    static constexpr std::size_t kReadSlot = MAX_PACKET_SIZE + 1;
    std::vector<uint8_t> readedData = std::vector<uint8_t>(kReadSlot * kReadBatch);
};

}  // namespace naval::libKandrel
