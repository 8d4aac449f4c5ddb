/*
 * Starts a Python asset server as a child process for a test and gives the test its base address.
 * The constructor builds the command line, spawns the child with pipes on its stdin and stdout,
 * and waits for the line that reports the port. The destructor closes the child's stdin, then ends
 * and reaps the process. A port of 0 means that the peer did not start or did not report one.
 */
#pragma once

// Helpers for the asset tests: the Python asset server peer.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace naval::testing {

// Without NAVAL_SOURCE_DIR, the tests must run from the source root for the peer script to be
// found.
inline std::filesystem::path SourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s ? std::filesystem::path(s) : std::filesystem::current_path();
}

// tests/peers/asset_server.py on 127.0.0.1 with a free port, stopped on destruction.
class AssetServerPeer {
  public:
    AssetServerPeer(const std::filesystem::path& root, const std::vector<std::string>& faults,
                    const std::filesystem::path& log, bool tls = false) {
        std::vector<std::string> args = {"/usr/bin/python3",
                                         (SourceDir() / "tests/peers/asset_server.py").string(),
                                         root.string(), "--log", log.string()};
        if (tls) {
            args.push_back("--tls");
            args.push_back((SourceDir() / "tests/peers/test-tls.crt").string());
            args.push_back((SourceDir() / "tests/peers/test-tls.key").string());
        }
        tls_ = tls;
        for (const auto& f : faults) {
            args.push_back("--fault");
            args.push_back(f);
        }
        // The pointers refer into the strings of args, so args must be complete before this and
        // stay alive until the spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        // The parent drops its copies of the child's ends; with out[1] still open here, fgets
        // would wait forever on a child that died without printing.
        close(out[1]);
        close(in[0]);
        stdin_ = in[1];
        FILE* f = fdopen(out[0], "r");
        char line[64] = {0};
        // Blocks until the peer prints its line: "PORT 8123" sets port_ to 8123, while end of file
        // leaves it at 0.
        if (f && std::fgets(line, sizeof line, f)) std::sscanf(line, "PORT %d", &port_);
        if (f) std::fclose(f);
    }
    ~AssetServerPeer() {
        if (stdin_ >= 0) close(stdin_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int st = 0;
            // Reaping the child here means it is gone before the next test starts, and no zombie
            // is left.
            waitpid(pid_, &st, 0);
        }
    }
    int port() const { return port_; }
    std::string base() const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
    }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    int stdin_ = -1;
    bool tls_ = false;
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace naval::testing
