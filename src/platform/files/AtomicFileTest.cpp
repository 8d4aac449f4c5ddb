/*
 * Runs the file writer against real files, links and FIFOs in a temporary folder that each test
 * gets for itself. The tests plant something at a name, call one operation, then check three
 * things: the result, what now stands at the name, and that a file outside the name was left
 * alone. Temps lists leftovers by the writer's own name rule, so an empty list shows that a write
 * cleaned up after itself. The concurrent and size-limit cases check that the target holds one
 * whole content even when writes overlap or fail.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/files/FileSizeLimit.h"

namespace naval {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    AtomicFileTest() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/naval_atomic_file_XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~AtomicFileTest() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Names only, in whatever order the directory gives them.
    std::vector<std::string> Temps() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (AtomicFile::IsTempName(e.path().filename().string())) out.push_back(e.path().filename());
        return out;
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ANewFileIsNeverMadeThroughALinkOrOverAFile) {
    const fs::path outside = dir / "outside.txt";
    Write(outside, "keep me");
    fs::create_symlink(outside, dir / "link");
    // The target is absent on purpose: an open that followed this link would create it.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    Write(dir / "there", "old");
    for (const char* name : {"link", "dangling", "there"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_LT(AtomicFile::CreateNew(dir / name, error), 0);
        // The message must name the refused path, not only the reason.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find("refused, not followed"), std::string::npos) << error;
    }
    EXPECT_EQ(Read(outside), "keep me");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link's target is not created";
    EXPECT_EQ(Read(dir / "there"), "old");

    // The counterpart: a free name does open, so the refusals above come from what stood there.
    std::string error;
    const int fd = AtomicFile::CreateNew(dir / "fresh", error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(AtomicFile::WriteAll(fd, "abc", 3), 0);
    ::close(fd);
    EXPECT_EQ(Read(dir / "fresh"), "abc");
}

// A file written in place: whatever stands at its name is either a regular file (written, kept or
// emptied as asked), a link (removed, its target untouched, a new file made) or refused.
TEST_F(AtomicFileTest, AFileOpenedInPlaceIsNeverWrittenThroughALink) {
    const fs::path outside = dir / "outside.txt";
    Write(outside, "keep me");
    fs::create_directory(dir / "folder");
    // Nobody opens the reading end, so a blocking open for writing would wait here without end.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // One row per thing that may stand at the name: `plant` puts it there, and `after` is null
    // where the open is refused and nothing gets written.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
        bool truncate;
        bool opens;
        bool replacedLink;
        const char* after;  // the file's bytes after "xy" was written at its start
    } cases[] = {
        {"missing", [](const fs::path&) {}, false, true, false, "xy"},
        {"file kept", [](const fs::path& p) { Write(p, "abcd"); }, false, true, false, "xycd"},
        {"file emptied", [](const fs::path& p) { Write(p, "abcd"); }, true, true, false, "xy"},
        {"link", [&](const fs::path& p) { fs::create_symlink(outside, p); }, false, true, true, "xy"},
        {"dangling link", [&](const fs::path& p) { fs::create_symlink(dir / "nowhere", p); }, true, true,
         true, "xy"},
        {"folder", [&](const fs::path&) {}, false, false, false, nullptr},
        {"fifo", [&](const fs::path&) {}, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder and the FIFO were made before the loop under their bare names; the other rows
        // get a ".bin" path that `plant` fills, or leaves missing.
        const fs::path path = std::string(c.name) == "folder" ? dir / "folder"
                              : std::string(c.name) == "fifo" ? dir / "fifo"
                                                              : dir / (std::string(c.name) + ".bin");
        c.plant(path);
        std::string error;
        // Starts as true, so the rows expecting false also prove that the call resets it.
        bool replaced = true;
        const int fd = AtomicFile::OpenInPlace(path, c.truncate, error, &replaced);
        if (!c.opens) {
            EXPECT_LT(fd, 0);
            EXPECT_NE(error.find(path.string()), std::string::npos) << error;
            continue;
        }
        ASSERT_GE(fd, 0) << error;
        EXPECT_EQ(replaced, c.replacedLink);
        EXPECT_EQ(AtomicFile::WriteAll(fd, "xy", 2), 0);
        ::close(fd);
        EXPECT_FALSE(fs::is_symlink(path));
        // "abcd" kept and then overwritten from offset 0 with "xy" reads "xycd"; emptied first, it
        // reads "xy".
        EXPECT_EQ(Read(path), c.after);
    }
    EXPECT_EQ(Read(outside), "keep me");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link's target is not created";
}

// Goes from a link to a regular file, then from content to empty content, since zero bytes are a
// valid whole file too.
TEST_F(AtomicFileTest, ReplaceSwapsTheWholeFileAndReplacesALinkNotItsTarget) {
    const fs::path outside = dir / "outside.txt";
    Write(outside, "keep me");
    fs::create_symlink(outside, dir / "settings.json");
    std::string error;
    ASSERT_TRUE(AtomicFile::Replace(dir / "settings.json", "{\"a\": 1}\n", error)) << error;
    EXPECT_FALSE(fs::is_symlink(dir / "settings.json"));
    EXPECT_EQ(Read(dir / "settings.json"), "{\"a\": 1}\n");
    EXPECT_EQ(Read(outside), "keep me");
    ASSERT_TRUE(AtomicFile::Replace(dir / "settings.json", "", error)) << error;
    EXPECT_EQ(Read(dir / "settings.json"), "");
    EXPECT_TRUE(Temps().empty());

    // A folder that is not there: an error naming the file, nothing made.
    EXPECT_FALSE(AtomicFile::Replace(dir / "no" / "x.json", "1", error));
    // The failing path is the temporary one, but its name begins with the target's, so "x.json"
    // still appears in the text.
    EXPECT_NE(error.find("x.json"), std::string::npos) << error;
}

// Two writers of one file at once (two clients on one data folder): neither loses its write to
// the other's temporary file, and the file always holds one writer's whole content.
TEST_F(AtomicFileTest, TwoWritersAtOnceEachReplaceTheWholeFile) {
    const fs::path target = dir / "settings.json";
    // Different letters and lengths, so a mixed, cut or empty read equals neither string.
    const std::string a(5000, 'a'), b(7000, 'b');
    Write(target, a);
    // Each writer thread counts in its own element and only the main thread touches `torn`, so
    // plain ints do; the counts are read after both joins.
    int failures[2] = {0, 0};
    int torn = 0;
    auto writer = [&](int k, const std::string& text) {
        std::string error;
        for (int i = 0; i < 200; ++i)
            if (!AtomicFile::Replace(target, text, error)) ++failures[k];
    };
    std::thread ta(writer, 0, a), tb(writer, 1, b);
    for (int i = 0; i < 200; ++i) {
        // A reader that has the old file open keeps reading that file after a rename, so every
        // read should match one of the two texts.
        const std::string now = Read(target);
        if (now != a && now != b) ++torn;
    }
    ta.join();
    tb.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    EXPECT_EQ(torn, 0);
    const std::string last = Read(target);
    EXPECT_TRUE(last == a || last == b);
    EXPECT_TRUE(Temps().empty());
}

// A write past a file-size limit (as on a full disk) fails with its reason, leaves the old file
// and no temporary file.
TEST_F(AtomicFileTest, AWriteThatDoesNotFitLeavesTheOldFile) {
    const fs::path target = dir / "settings.json";
    Write(target, "old");
    std::string error;
    bool replaced = true;
    {
        // In a scope of its own, so that the checks after it run with the process's former limit
        // restored.
        testing::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        // 1000 bytes against a limit of 100: the first 100 may go through, and the write after
        // them fails with EFBIG, whose text is checked below.
        replaced = AtomicFile::Replace(target, std::string(1000, 'x'), error);
    }
    EXPECT_FALSE(replaced);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(Temps().empty());
}

// Of the planted files only `old1` meets both conditions, a full temporary name and enough age.
// The others each miss one: `young` is recent, "a.Android.part" has no digits, "x.0123.part" has 4
// instead of 16, and "b.Android" lacks the suffix.
TEST_F(AtomicFileTest, OnlyStaleTemporaryFilesAreRemoved) {
    const fs::path old1 = AtomicFile::TempNameFor(dir / "a.Android");
    const fs::path young = AtomicFile::TempNameFor(dir / "a.Android");
    ASSERT_NE(old1, young);
    for (const fs::path& p : {old1, young, dir / "a.Android.part", dir / "b.Android", dir / "x.0123.part"})
        Write(p, "x");
    const fs::path outside = dir / "outside";
    Write(outside, "keep");
    const fs::path oldLink = AtomicFile::TempNameFor(dir / "c");
    // The name fits and its target is made old below, so only the check for links keeps it from
    // being counted.
    fs::create_symlink(outside, oldLink);
    // Two hours back against an age of one hour leaves a wide margin for slow runs.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const fs::path& p : {old1, dir / "a.Android.part", dir / "b.Android", dir / "x.0123.part", outside})
        fs::last_write_time(p, past);
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir, std::chrono::hours(1)), 1);
    EXPECT_FALSE(fs::exists(old1));
    for (const fs::path& p : {young, dir / "a.Android.part", dir / "b.Android", dir / "x.0123.part", outside})
        EXPECT_TRUE(fs::exists(p)) << p;
    // A missing folder counts as nothing to remove.
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir / "missing", std::chrono::hours(1)), 0);
}

}  // namespace
}  // namespace naval
