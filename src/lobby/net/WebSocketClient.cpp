/*
 * Runs a WebSocket connection on a thread of its own: resolve, connect and handshake, then a read
 * loop that passes binary messages to the owner. Sends are posted to the io_context, so while the
 * thread runs, it alone touches the stream and the write queue; the atomic state is what both
 * sides read. Starting again first tears down the previous connection.
 */
#include "lobby/net/WebSocketClient.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <thread>

#include "lobby/net/ILobbyEvents.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

// The handlers capture this, so the object may be destroyed only after Stop has joined the thread.
struct WebSocketClient::Impl {
    explicit Impl(WebSocketClient& owner) : owner(owner) {}

    WebSocketClient& owner;
    asio::io_context io;
    // Keeps run() from returning when nothing is pending, for instance after a failure, so the
    // thread lasts until Stop.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::resolver resolver{io};
    websocket::stream<tcp::socket> ws{io};
    beast::flat_buffer readBuffer;
    // The front entry's bytes back the write in progress and stay until it completes; appending to
    // a deque leaves references to its elements valid.
    std::deque<std::pair<std::vector<std::uint8_t>, bool>> writes;  // bytes, is text
    std::atomic<int> state{Connecting};
    std::thread thread;
    std::string host;

    void Fail(const beast::error_code& ec) {
        // After one failure the other pending operation usually fails too. It returns here, so a
        // loss is reported at most once per connection.
        if (state == Closing || state == Closed) return;
        const bool wasOpen = state == Open;
        // An orderly close by the peer is not logged as an error, yet still counts as a lost
        // connection.
        if (ec != websocket::error::closed) Debug::Log("WebSocketError " + ec.message());
        state = Closed;
        Debug::Log("WebSocketClosed!");
        beast::error_code ignored;
        beast::get_lowest_layer(ws).close(ignored);
        // A connect that fails is reported by the connect routine; a broken connection here.
        if (wasOpen) owner.ReportConnectionLost();
    }

    void Start(const std::string& ip, std::int32_t port) {
        host = ip + ":" + std::to_string(port);
        ws.read_message_max(kMaxLobbyFrameBytes);
        resolver.async_resolve(
            ip, std::to_string(port), [this](beast::error_code ec, tcp::resolver::results_type r) {
                if (ec) return Fail(ec);
                asio::async_connect(beast::get_lowest_layer(ws), r,
                                    [this](beast::error_code ec2, const tcp::endpoint&) {
                                        if (ec2) return Fail(ec2);
                                        // The error-code overload keeps a failure here from
                                        // throwing; the handshake goes ahead either way.
                                        beast::get_lowest_layer(ws).set_option(tcp::no_delay(true), ec2);
                                        ws.async_handshake(host, "/", [this](beast::error_code ec3) {
                                            if (ec3) return Fail(ec3);
                                            ws.binary(true);
                                            state = Open;
                                            Debug::Log("WebSocketOpened!!!");
                                            Read();
                                            // Messages sent during the connect were only queued,
                                            // because Send starts a write in the Open state alone.
                                            if (!writes.empty()) Write();
                                        });
                                    });
            });
        // No handler can run before this line, so the setup above needs no locking.
        thread = std::thread([this] { io.run(); });
    }

    void Read() {
        ws.async_read(readBuffer, [this](beast::error_code ec, std::size_t) {
            if (ec) return Fail(ec);
            const auto data = readBuffer.cdata();
            const auto* bytes = static_cast<const std::uint8_t*>(data.data());
            if (ws.got_text()) {
                constexpr std::size_t kShown = 200;
                const std::string text(reinterpret_cast<const char*>(bytes), std::min(data.size(), kShown));
                Debug::LogWarning("接收文本数据且跳过处理: " + text + (data.size() > kShown ? "…" : ""));
            } else {
                owner.EnqueueFrame(std::vector<std::uint8_t>(bytes, bytes + data.size()));
            }
            // Without this the next message would be appended to the one just handled.
            readBuffer.consume(readBuffer.size());
            Read();
        });
    }

    void Send(std::vector<std::uint8_t> bytes, bool text) {
        asio::post(io, [this, b = std::move(bytes), text]() mutable {
            writes.emplace_back(std::move(b), text);
            // A stream allows one async_write at a time. A size of 1 means none is running; a
            // second message waits until the completion in Write starts it.
            if (writes.size() == 1 && state == Open) Write();
        });
    }

    void Write() {
        auto& [bytes, text] = writes.front();
        ws.text(text);
        ws.async_write(asio::buffer(bytes), [this](beast::error_code ec, std::size_t) {
            if (ec) return Fail(ec);
            writes.pop_front();
            if (!writes.empty()) Write();
        });
    }

    // Stops the library thread at once; the socket closes with the stream.
    void Stop() {
        // Set before the stop so that a failure handled from now on returns early in Fail. The
        // caller must not be on the io thread, which cannot join itself.
        state = Closing;
        io.stop();
        if (thread.joinable()) thread.join();
        state = Closed;
    }
};

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
    SocketClose();
}

int WebSocketClient::state() const {
    return _webSocket ? _webSocket->state.load() : -1;
}

void WebSocketClient::StartServer(const std::string& ip, std::int32_t port, EProcessor processorStream) {
    Debug::Log("ServerUrl: ws://" + ip + ":" + std::to_string(port));
    SetProcessorStream(processorStream);
    SocketClose();
    _webSocket = std::make_unique<Impl>(*this);
    _webSocket->Start(ip, port);
}

void WebSocketClient::SocketClose() {
    if (!_webSocket) return;
    _webSocket->Stop();
    _webSocket.reset();
}

void WebSocketClient::SendData(const google::protobuf::Message& command, std::int32_t requestID) {
    if (!_webSocket) return;
    if (processorStream() == EProcessor::Json) {
        const std::string text = CommandBuilder::BuildJson(command, requestID);
        _webSocket->Send(std::vector<std::uint8_t>(text.begin(), text.end()), true);
        return;
    }
    std::vector<std::uint8_t> frame = CommandBuilder::BuildProto(command, requestID);
    // The first 4 bytes, where the TCP framing has its length, are left out because a WebSocket
    // message marks its own bounds. The frame must hold at least 4 bytes.
    frame.erase(frame.begin(), frame.begin() + 4);
    _webSocket->Send(std::move(frame), false);
}

}  // namespace naval
