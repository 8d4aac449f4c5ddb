#pragma once

// Starts the Python test lobby (tests/peers/lobby_server.py) and, for MQTT, a
// mosquitto broker on a free port; both are stopped by pid when this goes.

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace naval::testing {

inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

inline bool PortAccepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A child process with its stdout on a pipe.
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> argv) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // A test that crashes must not leave its peer holding the test runner's output open.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            std::_Exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output, empty at the end.
    std::string ReadLine() {
        char line[512];
        if (!out_ || !std::fgets(line, sizeof line, out_)) return {};
        return line;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

inline std::string SourceDir() {
    if (const char* s = std::getenv("NAVAL_SOURCE_DIR")) return s;
#ifdef NAVAL_SOURCE_DIR
    return NAVAL_SOURCE_DIR;
#else
    return ".";
#endif
}

// A mosquitto broker on a free loopback port.
class MosquittoBroker {
  public:
    MosquittoBroker() : port_(FreePort()) {
        dir_ = std::filesystem::temp_directory_path() / ("naval-mosquitto-" + std::to_string(port_));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "mosquitto.conf")
            << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\npersistence false\nlog_dest none\n";
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/sbin/mosquitto", "-c", (dir_ / "mosquitto.conf").string()});
        for (int i = 0; i < 200 && !PortAccepts(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~MosquittoBroker() {
        process_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int port() const { return port_; }

  private:
    int port_;
    std::filesystem::path dir_;
    std::unique_ptr<ChildProcess> process_;
};

// The test lobby on a transport ("tcp", "ws", "mqtt"); port() is where the client connects.
class LobbyTestPeer {
  public:
    // `port` 0: a free one (for mqtt the broker's is always a free one).
    explicit LobbyTestPeer(const std::string& transport, bool json = false, int port = 0) {
        int serverPort = port;
        if (transport == "mqtt") {
            broker_ = std::make_unique<MosquittoBroker>();
            serverPort = port_ = broker_->port();
        }
        std::vector<std::string> argv{"/usr/bin/python3", SourceDir() + "/tests/peers/lobby_server.py",
                                      "--transport",      transport,
                                      "--port",           std::to_string(serverPort)};
        if (json) argv.push_back("--json");
        server_ = std::make_unique<ChildProcess>(std::move(argv));
        const std::string line = server_->ReadLine();
        if (line.rfind("READY ", 0) == 0) {
            ready_ = true;
            if (transport != "mqtt") port_ = std::stoi(line.substr(6));
        }
    }
    ~LobbyTestPeer() {
        server_.reset();
        broker_.reset();
    }
    bool ready() const { return ready_; }
    int port() const { return port_; }
    // The server's next line after READY ("LOGIN <device id>", "ROOM ..."); blocks until it comes.
    std::string ReadLine() { return server_->ReadLine(); }

  private:
    std::unique_ptr<MosquittoBroker> broker_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
    bool ready_ = false;
};

}  // namespace naval::testing
