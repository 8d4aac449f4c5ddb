/*
 * Checks the log file's names, bytes, clean-up and failure handling, first on the file output
 * alone and then through GameLog on a running engine. Each test works in a temporary folder and
 * closes the output before it reads the file, because closing drains the queue and joins the
 * writer thread. The expected text is built next to the logging calls and compared whole, so a
 * lost, doubled or reordered line shows. A LogCapture listens at the same time and holds what the
 * output itself reports about its file.
 */
#include "foundation/diagnostics/FileLogOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/diagnostics/GameLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/files/FileSizeLimit.h"

namespace naval {
namespace {

// Binary mode keeps line ends as they are on disk, so the comparisons are byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// tm_year counts from 1900 and tm_mon from 0, so 126, 2 and 4 give 4 March 2026. mktime takes the
// fields as local time and the file name is written in local time, so the expected name does not
// depend on the time zone; tm_isdst = -1 leaves daylight saving to the library.
std::time_t NoonOf2026() {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 4;
    tm.tm_hour = 12;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(FileLogOutputTest, FormatOfOrdinaryAndErrorMessages) {
    EXPECT_EQ(FileLogOutput::FileName(NoonOf2026()), "Log_2026-03-04_12-05-09.txt");
    // Below error level the stack trace is left out: "ignored" must not appear, and the line is a
    // tab, the text and a newline.
    EXPECT_EQ(FileLogOutput::Format({"hello", "ignored", LogLevel::WARNING}), "\thello\n");
    // The parentheses matter: with braces this would be a string of two characters, not 117
    // dashes.
    const std::string dashes(117, '-');
    EXPECT_EQ(FileLogOutput::Format({"boom", "at A\nat B", LogLevel::ERROR}),
              dashes + "\n\tboom\n\nat A\nat B\n" + dashes + "\n");
}

// Both outputs get the same time, so the second finds the first one's name taken and adds "_1"
// before the extension.
TEST(FileLogOutputTest, SecondStartInTheSameSecondKeepsTheOlderLog) {
    testing::LogCapture log;
    testing::TempDir dir;
    FileLogOutput first(dir.path(), NoonOf2026());
    first.Log({"first", "", LogLevel::LOG});
    first.Close();
    FileLogOutput second(dir.path(), NoonOf2026());
    second.Log({"second", "", LogLevel::LOG});
    second.Close();
    EXPECT_EQ(first.FilePath(), dir.path() / "Log" / "Log_2026-03-04_12-05-09.txt");
    EXPECT_EQ(second.FilePath(), dir.path() / "Log" / "Log_2026-03-04_12-05-09_1.txt");
    EXPECT_EQ(ReadFile(first.FilePath()), "\tfirst\n");
    EXPECT_EQ(ReadFile(second.FilePath()), "\tsecond\n");
    // The file name is logged before the output exists.
    EXPECT_TRUE(log.Has(LogType::Log, "Log_2026-03-04_12-05-09.txt"));
}

TEST(FileLogOutputTest, CloseWritesEverythingQueuedAndDropsLaterLines) {
    testing::LogCapture log;
    testing::TempDir dir;
    FileLogOutput out(dir.path(), NoonOf2026());
    std::string expected;
    // Enough lines to keep the writer busy while more are queued; Close has to write the rest
    // before it returns.
    for (int i = 0; i < 2000; ++i) {
        out.Log({"line " + std::to_string(i), "", LogLevel::LOG});
        expected += "\tline " + std::to_string(i) + "\n";
    }
    out.Close();
    // After Close a line is dropped without touching the file, and a second Close has to do no
    // harm.
    out.Log({"after close", "", LogLevel::LOG});
    out.Close();
    EXPECT_EQ(ReadFile(out.FilePath()), expected);
}

TEST(FileLogOutputTest, UnwritableFolderIsReportedAndLinesAreDropped) {
    testing::LogCapture log;
    testing::TempDir dir;
    // A plain file cannot hold a "Log" folder, so opening fails whatever rights the user running
    // the test has.
    const auto blocker = dir.Write("file", "x");  // a file where the folder should be
    FileLogOutput out(blocker, NoonOf2026());
    EXPECT_TRUE(out.FilePath().empty());
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot open the log file"));
    // An output without a file still accepts Log and Close.
    out.Log({"lost", "", LogLevel::LOG});
    out.Close();

    // An empty path means there is no data folder at all; that gives a warning, where the failed
    // opening above gives an error.
    FileLogOutput nowhere({}, NoonOf2026());
    EXPECT_TRUE(nowhere.FilePath().empty());
    EXPECT_TRUE(log.Has(LogType::Warning, "No writable data folder"));
}

// Only the newest log files stay, this run's among them; other files of the folder are left be.
TEST(FileLogOutputTest, OnlyTheNewestLogFilesAreKept) {
    testing::LogCapture log;
    testing::TempDir dir;
    std::vector<std::string> older;
    for (int day = 1; day <= 12; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "Log_2026-02-%02d_09-00-00.txt", day);
        older.push_back(name);
    }
    // Two more starts in one second, numbered past 9: "_10" is newer than "_2".
    older.push_back("Log_2026-02-12_09-00-00_2.txt");
    older.push_back("Log_2026-02-12_09-00-00_10.txt");
    for (const std::string& n : older) dir.Write("Log/" + n, "old");
    // Near misses of the name pattern: the right prefix without a time, and a full log name with a
    // further extension. Clean-up must pass over them.
    const std::vector<std::string> others = {"notes.txt", "Log_yesterday.txt",
                                             "Log_2026-02-01_09-00-00.txt.bak"};
    for (const std::string& n : others) dir.Write("Log/" + n, "mine");

    // Lists the folder afresh on each call, less the foreign files, so that the comparisons see
    // log files only.
    auto logs = [&] {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Log"))
            out.insert(e.path().filename().string());
        for (const std::string& n : others) out.erase(n);
        return out;
    };
    {
        FileLogOutput out(dir.path(), NoonOf2026());
        out.Close();
    }
    // 12 days, 2 numbered starts and this run make 15 log files; keeping 10 removes the five
    // oldest, 1 to 5 February.
    EXPECT_EQ(logs(), (std::set<std::string>{"Log_2026-03-04_12-05-09.txt", "Log_2026-02-12_09-00-00_10.txt",
                                             "Log_2026-02-12_09-00-00_2.txt", "Log_2026-02-12_09-00-00.txt",
                                             "Log_2026-02-11_09-00-00.txt", "Log_2026-02-10_09-00-00.txt",
                                             "Log_2026-02-09_09-00-00.txt", "Log_2026-02-08_09-00-00.txt",
                                             "Log_2026-02-07_09-00-00.txt", "Log_2026-02-06_09-00-00.txt"}));
    for (const std::string& n : others) EXPECT_TRUE(std::filesystem::exists(dir.path() / "Log" / n)) << n;

    // A clock set back names this run's file before the others: it is still one of those kept.
    std::tm tm{};
    // 1 January 2025, older by name than the ten files present. The new file makes eleven, so one
    // must go: the oldest of the others, 6 February, and not the file being written.
    tm.tm_year = 125;
    tm.tm_mon = 0;
    tm.tm_mday = 1;
    tm.tm_isdst = -1;
    FileLogOutput back(dir.path(), std::mktime(&tm));
    back.Close();
    const auto kept = logs();
    EXPECT_EQ(kept.size(), FileLogOutput::kKeptLogFiles);
    EXPECT_EQ(kept.count(back.FilePath().filename().string()), 1u);
    EXPECT_EQ(kept.count("Log_2026-03-04_12-05-09.txt"), 1u);
    EXPECT_EQ(kept.count("Log_2026-02-06_09-00-00.txt"), 0u);
}

// A file-size limit (a full disk alike): one error line, the file given up, the lines go on
// reaching the console and the callbacks; nothing ends the program.
TEST(FileLogOutputTest, AFailedWriteIsReportedOnceAndEndsTheFile) {
    testing::LogCapture log;
    testing::TempDir dir;
    std::filesystem::path file;
    {
        testing::FileSizeLimit limit(300);
        ASSERT_TRUE(limit.ok());
        FileLogOutput out(dir.path(), NoonOf2026());
        // Copied, since the output and its path are gone when the size is checked below.
        file = out.FilePath();
        for (int i = 0; i < 500; ++i)
            out.Log({"line " + std::to_string(i) + std::string(40, '.'), "", LogLevel::LOG});
        out.Close();
    }
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    // Lines given straight to the output do not pass through Debug, so the capture holds just the
    // output's own reports: one error for 500 lines.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot write the log file " + file.string() + ": File too large"));
}

// GameLog over a real engine and file output.
class GameLogTest : public ::testing::Test {
  protected:
    // The scene is loaded and ticked before the object is created, and one more tick runs the
    // component's Start. Before that fileOutput() is null. The path is copied because the tests
    // read the file after the component has gone.
    void SetUp() override {
        Debug::SetMainThread();
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
        gameLog = GameObject::Create("GameLog")->AddComponent<GameLog>();
        engine.Tick(0.0f);  // Start runs
        ASSERT_NE(gameLog->fileOutput(), nullptr);
        file = gameLog->fileOutput()->FilePath();
    }
    // Destroying the object tears GameLog down, which closes the output and joins its writer, so
    // the file is complete when read. Do not use gameLog after this call.
    std::string CloseAndRead() {
        Object::DestroyImmediate(gameLog->gameObject());
        return ReadFile(file);
    }

    // The order matters: the engine is built from dir and clock, so they stand before it and are
    // destroyed after it.
    testing::LogCapture log;
    testing::TempDir dir;
    ManualClock clock;
    Engine engine{EngineConfig{"data", dir.path(), &clock}};
    GameLog* gameLog = nullptr;
    std::filesystem::path file;
};

TEST_F(GameLogTest, LinesFromSeveralThreadsReadBackByteForByte) {
    EXPECT_EQ(file.parent_path(), dir.path() / "Log");
    const std::string dashes(117, '-');
    std::string expected;
    Debug::Log("main starts");
    expected += "\tmain starts\n";
    // Threads one after the other: every line captured exactly once, in order.
    for (int t = 0; t < 4; ++t) {
        // The immediate join fixes the order of lines between threads, which is what allows a
        // comparison of the whole file.
        std::thread([t] {
            for (int i = 0; i < 50; ++i)
                Debug::LogWarning("thread " + std::to_string(t) + " line " + std::to_string(i));
            Debug::LogError("thread " + std::to_string(t) + " failed");
        }).join();
        for (int i = 0; i < 50; ++i)
            expected += "\tthread " + std::to_string(t) + " line " + std::to_string(i) + "\n";
        // The stack trace is empty here: the message is followed by two newlines, then nothing,
        // then one more newline, which gives three in a row before the closing dashes.
        expected += dashes + "\n\tthread " + std::to_string(t) + " failed\n\n\n" + dashes + "\n";
    }
    // An exception is framed like an error, and the non-ASCII text has to come through with its
    // bytes unchanged.
    Debug::LogException("main 中文");
    expected += dashes + "\n\tmain 中文\n\n\n" + dashes + "\n";
    EXPECT_EQ(CloseAndRead(), expected);
}

TEST_F(GameLogTest, ConcurrentThreadsLoseNothingAndKeepTheirOwnOrder) {
    constexpr int kThreads = 6, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Debug::Log(std::to_string(t) + ":" + std::to_string(i));
        });
    // The main thread logs while the others run, so both of GameLog's callbacks are busy at once.
    for (int i = 0; i < kLines; ++i) Debug::Log("m:" + std::to_string(i));
    for (auto& th : threads) th.join();
    std::istringstream in(CloseAndRead());
    std::map<std::string, int> next;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ASSERT_EQ(line[0], '\t');
        const auto colon = line.find(':');
        // For "\t3:17" the colon is at index 2, so one character from index 1 gives the thread,
        // "3".
        const std::string who = line.substr(1, colon - 1);
        // A counter starts at 0 for a new thread name. A lost, repeated or swapped line of that
        // thread breaks the match; the order between threads is left open.
        EXPECT_EQ(std::stoi(line.substr(colon + 1)), next[who]++) << who;
        ++count;
    }
    EXPECT_EQ(count, (kThreads + 1) * kLines);
}

TEST_F(GameLogTest, AFullLogFileIsSaidOnceAndTheLinesGoOn) {
    {
        testing::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.ok());
        // A line takes 41 bytes at first, so four fit into 200 and the fifth goes over.
        for (int i = 0; i < 300; ++i)
            Debug::LogWarning("warning " + std::to_string(i) + std::string(30, '.'));
        CloseAndRead();
    }
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    // A report raised while GameLog is listening comes back to the same output, so a count of one
    // also shows that it sets off no further reports.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "; later lines go to the console only"));
    EXPECT_EQ(log.Count(LogType::Warning), 300) << "every line still reaches the callbacks";
}

TEST_F(GameLogTest, LevelsAndTearDown) {
    EXPECT_EQ(GameLog::LevelOf(LogType::Assert), LogLevel::ASSERT);
    EXPECT_EQ(GameLog::LevelOf(LogType::Exception), LogLevel::ERROR);
    GameLog::Assert(true, "not logged");
    const std::string content = CloseAndRead();
    // The callbacks are removed by now, so this line must not reach the closed file.
    Debug::Log("after the component went");
    EXPECT_EQ(content, "");
    EXPECT_EQ(ReadFile(file), "");
}

}  // namespace
}  // namespace naval
