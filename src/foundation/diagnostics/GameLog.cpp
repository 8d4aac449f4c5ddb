/*
 * Routes the engine's log messages to a list of outputs. Begin registers one callback for the main
 * thread and one for any thread, and their conditions split the messages so that each is handed on
 * once. Both end in the static Output, which works on a State shared with the callbacks and
 * guarded by its lock. TearDown removes the callbacks, takes the outputs out of the State and
 * closes them.
 */
#include "foundation/diagnostics/GameLog.h"

#include "foundation/diagnostics/FileLogOutput.h"

namespace naval {

GameLog::GameLog() : state_(std::make_shared<State>()) {}

GameLog::~GameLog() {
    TearDown();
}

void GameLog::Assert(bool condition, const std::string& text) {
    if (!condition) Debug::LogError(text);
}

LogLevel GameLog::LevelOf(LogType type) {
    switch (type) {
        case LogType::Log:
            return LogLevel::LOG;
        case LogType::Warning:
            return LogLevel::WARNING;
        case LogType::Assert:
            return LogLevel::ASSERT;
        case LogType::Error:
        case LogType::Exception:
            return LogLevel::ERROR;
    }
    // Reached only by a value outside the enumeration.
    return LogLevel::LOG;
}

void GameLog::Start() {
    Begin();
}

void GameLog::Begin() {
    // Start may follow an earlier Begin; a second pass would register the callbacks twice.
    if (mainCb_) return;
    // The callbacks capture this pointer and not the component, so a late call still finds a live
    // State.
    std::shared_ptr<State> s = state_;
    {
        // Set before the callbacks exist: they read the thread id without the lock.
        std::lock_guard lock(s->lock);
        s->logTypeLevelDict = {{LogType::Log, LogLevel::LOG},
                               {LogType::Warning, LogLevel::WARNING},
                               {LogType::Assert, LogLevel::ASSERT},
                               {LogType::Error, LogLevel::ERROR},
                               {LogType::Exception, LogLevel::ERROR}};
        s->mainThreadID = std::this_thread::get_id();
        s->started = true;
    }
    mainCb_ = Debug::AddLogCallback([s](const std::string& m, const std::string& t, LogType k) {
        if (std::this_thread::get_id() == s->mainThreadID) Output(*s, m, t, k);
    });
    // The test asks for both conditions because Begin may run on a thread that Debug does not take
    // for the main one. A message from Debug's main thread then fails the id check in the first
    // callback and is taken here.
    anyCb_ = Debug::AddThreadedLogCallback([s](const std::string& m, const std::string& t, LogType k) {
        // Exactly the messages the main-thread callback does not take.
        if (!(Debug::IsMainThread() && std::this_thread::get_id() == s->mainThreadID)) Output(*s, m, t, k);
    });
    // Made outside the lock: it logs its file name, which must not wait on us.
    auto file = std::make_unique<FileLogOutput>();
    // Messages logged before this point, the file name among them, find an empty list and reach no
    // output.
    std::lock_guard lock(s->lock);
    s->logOutputList.push_back(std::move(file));
}

// The pointer is good until TearDown, which destroys the output; afterwards this returns null.
const FileLogOutput* GameLog::fileOutput() const {
    std::lock_guard lock(state_->lock);
    return state_->logOutputList.empty()
               ? nullptr
               : dynamic_cast<const FileLogOutput*>(state_->logOutputList.front().get());
}

void GameLog::LogCallback(const std::string& message, const std::string& stackTrace, LogType type) {
    if (std::this_thread::get_id() == state_->mainThreadID) Output(*state_, message, stackTrace, type);
}

void GameLog::LogMultiThreadCallback(const std::string& message, const std::string& stackTrace,
                                     LogType type) {
    if (std::this_thread::get_id() != state_->mainThreadID) Output(*state_, message, stackTrace, type);
}

void GameLog::Output(const std::string& message, const std::string& stackTrace, LogType type) {
    Output(*state_, message, stackTrace, type);
}

void GameLog::Output(State& s, const std::string& message, const std::string& stackTrace, LogType type) {
    std::lock_guard lock(s.lock);
    // Stops a callback that was already running when TearDown took the lock.
    if (!s.started) return;
    auto it = s.logTypeLevelDict.find(type);
    const LogData data{message, stackTrace, it == s.logTypeLevelDict.end() ? LogLevel::LOG : it->second};
    for (auto& out : s.logOutputList) out->Log(data);
}

void GameLog::OnDestroy() {
    TearDown();
}

// Runs from OnDestroy and again from the destructor; the second time the ids are 0 and the list is
// empty, so nothing happens.
void GameLog::TearDown() {
    if (mainCb_) Debug::RemoveCallback(mainCb_);
    if (anyCb_) Debug::RemoveCallback(anyCb_);
    mainCb_ = anyCb_ = 0;
    std::vector<std::unique_ptr<ILogOutput>> outputs;
    {
        std::lock_guard lock(state_->lock);
        state_->started = false;
        outputs = std::move(state_->logOutputList);
        state_->logOutputList.clear();
    }
    // Closing joins the writer; done outside the lock so late messages never wait on it.
    for (auto& o : outputs) o->Close();
}

}  // namespace naval
