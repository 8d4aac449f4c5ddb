#include "platform/engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/DebugConsole.h"
#include "platform/engine/LogText.h"

namespace naval {

namespace {

struct Entry {
    Debug::CallbackId id;
    bool threaded;
    Debug::Callback cb;
};

struct Scratch {
    std::string text;
    std::vector<Debug::Callback> toCall;
};

struct LogState {
    std::mutex mutex;
    // Held while callbacks run, so that once RemoveCallback returns its
    // callback is never entered again; recursive so a callback may log.
    std::recursive_mutex dispatch;
    std::vector<Entry> entries;
    Debug::CallbackId nextId = 1;
    std::thread::id mainThread;
    bool mainSet = false;
    std::atomic<bool> echo{true};
    std::atomic<LogType> echoLevel{LogType::Log};
    // Under `dispatch`: the line and the callbacks of a message at each nesting level (a callback
    // may log). The battle step logs, and a message must not cost it a trip to the heap.
    static constexpr int kScratchLevels = 4;
    static constexpr std::size_t kKeptLine = 16 * 1024;  // a rare long dump is not held on to
    Scratch scratch[kScratchLevels];
    int nesting = 0;
};

struct Nesting {
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& depth_;
};

void Dispatch(LogType type, std::string_view message, bool report);

LogState& State() {
    static LogState s;
    return s;
}

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "[warning] ";
        case LogType::Assert:
            return "[assert] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Exception:
            return "[exception] ";
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view m) {
    Write(LogType::Log, m);
}
void Debug::LogWarning(std::string_view m) {
    Write(LogType::Warning, m);
}
void Debug::LogError(std::string_view m) {
    Write(LogType::Error, m);
}
void Debug::LogAssertion(std::string_view m) {
    Write(LogType::Assert, m);
}
void Debug::LogException(std::string_view m) {
    Write(LogType::Exception, m);
}

void Debug::Write(LogType type, std::string_view message) {
    Dispatch(type, message, false);
}

void DebugConsole::Report(std::string_view message) {
    Dispatch(LogType::Log, message, true);
}

namespace {

void Dispatch(LogType type, std::string_view message, bool report) {
    using Callback = Debug::Callback;
    LogState& s = State();
    std::lock_guard dispatch(s.dispatch);
    const int level = s.nesting;
    const Nesting nested(s.nesting);
    Scratch deep;
    Scratch& mine = level < LogState::kScratchLevels ? s.scratch[level] : deep;
    // Every sink sees the same line: outside bytes cannot break it or the terminal.
    LogText::EscapeInto(message, mine.text);
    const std::string& text = mine.text;
    const std::string trace;
    std::vector<Callback>& toCall = mine.toCall;
    toCall.clear();
    bool onMain;
    {
        std::lock_guard lock(s.mutex);
        if (!s.mainSet) {
            s.mainThread = std::this_thread::get_id();
            s.mainSet = true;
        }
        onMain = s.mainThread == std::this_thread::get_id();
        for (const Entry& e : s.entries) {
            if (e.threaded || onMain) toCall.push_back(e.cb);
        }
    }
    if (s.echo.load() && (report || type >= s.echoLevel.load()))
        std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
    for (const Callback& cb : toCall) cb(text, trace, type);
    toCall.clear();  // the callbacks' captures are not kept alive past the message
    if (mine.text.capacity() > LogState::kKeptLine) std::string().swap(mine.text);
}

}  // namespace

Debug::CallbackId Debug::AddLogCallback(Callback cb) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.push_back({s.nextId, false, std::move(cb)});
    return s.nextId++;
}

Debug::CallbackId Debug::AddThreadedLogCallback(Callback cb) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.push_back({s.nextId, true, std::move(cb)});
    return s.nextId++;
}

void Debug::RemoveCallback(CallbackId id) {
    LogState& s = State();
    std::lock_guard dispatch(s.dispatch);
    std::lock_guard lock(s.mutex);
    std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; });
}

void Debug::SetMainThread() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
    s.mainSet = true;
}

bool Debug::IsMainThread() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.mainSet || s.mainThread == std::this_thread::get_id();
}

void Debug::SetConsoleEcho(bool on) {
    State().echo.store(on);
}

void DebugConsole::SetLevel(LogType least) {
    State().echoLevel.store(least);
}

}  // namespace naval
