/*
 * Runs the relay script as a child with one pipe into its stdin and one out of its stdout. Start
 * spawns it, gives the output to a thread in ReadLoop and blocks until the ports are known or the
 * output ends. ReadLoop stores ports, statistics and lines under mutex_ and signals changed_. Stop
 * closes the child's input, waits for the end of its output, joins the reader and reaps the child.
 */
#include "RelayPeerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace naval::relaytest {

std::string PeerScriptPath() {
    const char* source = std::getenv("NAVAL_SOURCE_DIR");
    const std::string root = source != nullptr ? source : NAVAL_DEFAULT_SOURCE_DIR;
    return root + "/tests/peers/relay_server.py";
}

RelayPeerProcess::~RelayPeerProcess() {
    Stop();
}

bool RelayPeerProcess::Start(const std::string& script, const std::vector<std::string>& args,
                             std::string& error) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep the writing end of its own input, or closing toChild_ in Stop would
    // never show it an end of file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> argv = {"/usr/bin/python3", script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // The pointers lead into argv's strings, so argv has to be complete here and stay unchanged
    // until the spawn.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    const int r = posix_spawn(&pid_, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept out[1] open, read would never return 0
    // after the child's exit and ended_ would stay false.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (r != 0) {
        error = "python3 not started";
        pid_ = -1;
        return false;
    }
    reader_ = std::thread([this] { ReadLoop(); });
    std::unique_lock lock(mutex_);
    // Also wakes on ended_, so a script that exits at once fails here without the ten-second wait.
    const bool up =
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return centerPort_ != 0 || ended_; });
    if (!up || centerPort_ == 0) {
        error = "relay peer did not report its ports";
        // Stop locks mutex_ itself, and the reader needs it to finish, so it cannot stay held
        // here.
        lock.unlock();
        Stop();
        return false;
    }
    return true;
}

// Runs on reader_. A chunk may end inside a line, so the rest stays in `pending` until its newline
// arrives. "READY center=7000 relays=7001,7002" sets centerPort_ to 7000 and adds two relay ports,
// all under one lock, so Start never wakes to a half-filled list.
void RelayPeerProcess::ReadLoop() {
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) break;
        pending.append(chunk, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::lock_guard lock(mutex_);
            if (line.rfind("READY ", 0) == 0) {
                std::istringstream words(line.substr(6));
                std::string word;
                while (words >> word) {
                    if (word.rfind("center=", 0) == 0) centerPort_ = std::stoi(word.substr(7));
                    if (word.rfind("relays=", 0) == 0) {
                        std::istringstream ports(word.substr(7));
                        std::string port;
                        while (std::getline(ports, port, ',')) relayPorts_.push_back(std::stoi(port));
                    }
                }
            } else if (line.rfind("STATS ", 0) == 0) {
                std::istringstream words(line.substr(6));
                std::string word;
                while (words >> word) {
                    const size_t eq = word.find('=');
                    if (eq != std::string::npos) stats_[word.substr(0, eq)] = std::stoll(word.substr(eq + 1));
                }
            }
            lines_.push_back(std::move(line));
            changed_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

// Returns copies under the lock, so it can be called while the reader is still adding lines.
std::vector<std::string> RelayPeerProcess::Lines(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.rfind(prefix + " ", 0) == 0) out.push_back(line.substr(prefix.size() + 1));
    return out;
}

// Gives -1 for a key that was not reported. It takes no lock, so the reader must have ended, as it
// has after Stop.
int64_t RelayPeerProcess::Stat(const std::string& key) const {
    const auto it = stats_.find(key);
    return it == stats_.end() ? -1 : it->second;
}

// A second call returns at once because pid_ is -1 by then, so the destructor may follow an
// explicit Stop.
void RelayPeerProcess::Stop() {
    if (pid_ < 0) return;
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    {
        std::unique_lock lock(mutex_);
        // Killing the child closes its output, which ends ReadLoop and lets the join return. The
        // lock is dropped before the join because the reader takes it to set ended_.
        if (!changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; }))
            kill(pid_, SIGKILL);
    }
    if (reader_.joinable()) reader_.join();
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // Closed only after the join, since ReadLoop reads from this descriptor until it ends.
    if (fromChild_ >= 0) {
        close(fromChild_);
        fromChild_ = -1;
    }
}

}  // namespace naval::relaytest
