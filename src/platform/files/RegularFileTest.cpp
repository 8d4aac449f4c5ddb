/*
 * Checks the bounded reader against real files, folders, links and FIFOs in a temporary folder
 * made for each test. Successful reads are compared byte for byte, and refusals must give the
 * right failure code together with a text naming the path.
 */
#include "platform/files/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace naval {
namespace {

namespace fs = std::filesystem;
using Failure = RegularFile::Failure;

class RegularFileTest : public ::testing::Test {
  protected:
    RegularFileTest() {
        // Writable array, because mkdtemp fills in the X characters.
        char pattern[] = "/tmp/naval_regular_file_XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~RegularFileTest() override { fs::remove_all(dir); }
    // Returns the path, so a file can be written and read in one expression.
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(RegularFileTest, ReadsAWholeFileUpToItsBound) {
    // Longer than three 65536-byte chunks (196608), so the read loop has to join several pieces;
    // the zero byte shows that content is not cut as a C string would be.
    std::string big(200'000, 'x');
    big[123'456] = '\0';
    std::string error;
    // Starts at a failure value, so None below must have been set by the call.
    Failure why = Failure::Unreadable;
    EXPECT_EQ(RegularFile::Read(Write("big", big), error, UINT64_MAX, &why), big);
    EXPECT_EQ(why, Failure::None);
    // An empty file is a success holding an empty string, not an absent result.
    EXPECT_EQ(RegularFile::Read(Write("empty", ""), error), "");
    // Exactly at the limit is accepted; the same ten bytes against 9 are refused next.
    EXPECT_EQ(RegularFile::Read(Write("ten", "0123456789"), error, 10), "0123456789");
    EXPECT_FALSE(RegularFile::Read(dir / "ten", error, 9, &why));
    EXPECT_EQ(why, Failure::TooLarge);
    EXPECT_NE(error.find("more than 9"), std::string::npos) << error;
}

// What may stand in a file's place: each is refused at once, naming the path.
TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedWithoutBlocking) {
    fs::create_directories(dir / "folder" / "inside");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "folder", dir / "link");
    struct Case {
        fs::path path;
        Failure failure;
        const char* says;
    };
    // The reader follows links, so the link row reports the folder it points to. The last row has
    // a missing parent, which the system reports with the same error as a missing file.
    const Case cases[] = {
        {dir / "missing", Failure::Missing, "No such file"},
        {dir / "folder", Failure::NotRegular, "is a directory"},
        {dir / "link", Failure::NotRegular, "is a directory"},
        {dir / "fifo", Failure::NotRegular, "is a FIFO"},  // an open that waited for a writer would hang here
        {"/dev/null", Failure::NotRegular, "is a device"},
        {dir / "missing" / "below", Failure::Missing, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        // None here, so each row proves that the failure code was set.
        Failure why = Failure::None;
        EXPECT_FALSE(RegularFile::Read(c.path, error, UINT64_MAX, &why));
        EXPECT_EQ(why, c.failure);
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(RegularFileTest, AFileWithoutReadPermissionIsUnreadable) {
    // Permission bits do not stop root, so the read would succeed there.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path f = Write("secret", "x");
    // The cleanup can still delete this file, since that needs rights on the folder and not on the
    // file.
    fs::permissions(f, fs::perms::none);
    std::string error;
    Failure why = Failure::None;
    EXPECT_FALSE(RegularFile::Read(f, error, UINT64_MAX, &why));
    EXPECT_EQ(why, Failure::Unreadable);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
}  // namespace naval
