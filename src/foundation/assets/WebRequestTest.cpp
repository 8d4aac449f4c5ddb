/*
 * Runs real transfers against local peer servers, file addresses and a hand-made socket, and
 * checks what a finished request reports: error, body, byte count, digest and the file left on
 * disk. The fixture keeps one temporary directory for the served files and another for logs and
 * downloads. Limits reach a request in two ways: handed to Get or Download, or, for GetBlocking,
 * through the process-wide defaults, which the fixture restores after a test. Results are read
 * after GetBlocking or Wait returns, because the worker thread fills them in until then.
 */
#include "foundation/assets/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "foundation/assets/AssetTestSupport.h"
#include "foundation/assets/CurlLibrary.h"
#include "foundation/assets/Sha256.h"
#include "platform/engine/TestSupport.h"
#include "platform/files/FileSizeLimit.h"

namespace naval {
namespace {

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 100000 bytes lies between the limits the tests set: above the 50000-byte cap and the
        // 4096-byte file limit, below the cap of 1 << 20 (1048576).
        root.Write("ok.bin", std::string(100000, 'a'));
        root.Write("small.txt", "hello");
        saved = WebRequest::DefaultLimits();
    }
    // TearDown runs after a failed ASSERT too, so tight limits set by one test cannot reach the
    // next.
    void TearDown() override { WebRequest::SetDefaultLimits(saved); }
    testing::TempDir root, logDir;
    WebRequest::Limits saved;
};

TEST(CurlLibraryTest, LoadsEveryFunctionOrSaysWhatIsMissing) {
    // The three cases are a library that loads, a name that cannot be opened, and a real library
    // that opens but lacks the curl functions, so both failure paths give their own reason.
    const struct {
        const char* file;
        const char* error;  // part of the reason, null when it loads
    } cases[] = {
        {"libcurl.so.4", nullptr},
        {"libnaval-absent-transfer.so.0", "cannot load the transfer library libnaval-absent-transfer.so.0"},
        {"libz.so.1", "libz.so.1 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto loaded = LoadCurl(c.file, why);
        if (c.error == nullptr) {
            EXPECT_NE(loaded, nullptr) << c.file << ": " << why;
        } else {
            EXPECT_EQ(loaded, nullptr) << c.file;
            EXPECT_NE(why.find(c.error), std::string::npos) << c.file << ": " << why;
        }
    }
    std::string why;
    EXPECT_NE(SharedCurl(why), nullptr) << why;
}

TEST_F(WebRequestTest, SuccessOnlyWithACompleteTwoHundredAnswer) {
    WebRequest::Limits limits = saved;
    limits.stallTimeoutSeconds = 1;
    limits.maxBytes = 50000;
    WebRequest::SetDefaultLimits(limits);
    testing::AssetServerPeer peer(
        root.path(), {"/gone=404", "/small.txt=truncate", "/stall.txt=slow:3", "/big.bin=slow:0"},
        logDir.path() / "log.txt");
    root.Write("stall.txt", "late");
    root.Write("big.bin", std::string(60000, 'b'));
    // small.txt is cut short, stall.txt is held longer than the 1 s stall limit, and big.bin has
    // 60000 bytes against a cap of 50000.
    const struct {
        std::string path;
        std::string body;   // expected on success
        const char* error;  // part of the error, null on success
    } cases[] = {
        {"small.txt", "", "transfer closed"},
        {"gone", "", "HTTP status 404"},
        {"stall.txt", "", "too slow"},
        {"big.bin", "", "larger than the limit"},
    };
    for (const auto& c : cases) {
        auto r = WebRequest::GetBlocking(peer.base() + c.path);
        ASSERT_TRUE(r->isDone());
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.path << ": " << r->error();
        EXPECT_NE(r->error().find(c.path), std::string::npos) << "the error names the address";
        // Part of a body may have arrived before the failure; it must not show up as text that a
        // caller could take for the answer.
        EXPECT_TRUE(r->text().empty()) << c.path;
    }
    limits.maxBytes = 1 << 20;
    WebRequest::SetDefaultLimits(limits);
    auto ok = WebRequest::GetBlocking(peer.base() + "ok.bin");
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->text().size(), 100000u);
    EXPECT_EQ(ok->downloadedBytes(), 100000u);

    auto file = WebRequest::GetBlocking("file://" + (root.path() / "small.txt").string());
    EXPECT_EQ(file->error(), "");
    EXPECT_EQ(file->text(), "hello");
    auto missing = WebRequest::GetBlocking("file://" + (root.path() / "none").string());
    EXPECT_FALSE(missing->error().empty());
    auto refused = WebRequest::GetBlocking("ftp://127.0.0.1/x");
    EXPECT_FALSE(refused->error().empty()) << "only http, https and file";
}

TEST_F(WebRequestTest, HostileAnswersAreBounded) {
    WebRequest::Limits limits = saved;
    limits.maxBytes = 1 << 20;
    // The stall limit lies far beyond the 1 s deadline, so a slow transfer in this test is ended
    // by the deadline and not by the stall rule.
    limits.stallTimeoutSeconds = 30;
    limits.totalTimeoutSeconds = 1;
    testing::AssetServerPeer peer(root.path(), {"/huge=hugelength", "/small.txt=trickle:0.5"},
                                  logDir.path() / "log.txt");
    // 2 GiB announced: refused from the header, before the body.
    auto huge = WebRequest::Get(peer.base() + "huge", limits);
    huge->Wait();
    EXPECT_NE(huge->error().find("announced length of 2147483648 bytes is larger than the limit"),
              std::string::npos)
        << huge->error();
    // A count of zero shows that the refusal came before the body, and timedOut() stays false
    // because size, not time, ended the transfer.
    EXPECT_EQ(huge->downloadedBytes(), 0u);
    EXPECT_FALSE(huge->timedOut());
    // A byte every half second never stalls, but the deadline ends it.
    auto trickle = WebRequest::Get(peer.base() + "small.txt", limits);
    // The five bytes of "hello" at half a second each need about 2 s or more, twice the 1 s
    // deadline.
    trickle->Wait();
    EXPECT_TRUE(trickle->timedOut());
    EXPECT_NE(trickle->error().find("within the deadline of 1 s"), std::string::npos) << trickle->error();
    EXPECT_TRUE(trickle->text().empty());
}

TEST_F(WebRequestTest, DownloadStreamsToAFileAndHashesIt) {
    testing::AssetServerPeer peer(root.path(), {"/small.txt=truncate"}, logDir.path() / "log.txt");
    const std::string file = (logDir.path() / "ok.part").string();
    auto ok = WebRequest::Download(peer.base() + "ok.bin", file, saved);
    ok->Wait();
    ASSERT_EQ(ok->error(), "");
    EXPECT_TRUE(ok->text().empty()) << "the body is not kept in memory";
    EXPECT_EQ(std::filesystem::file_size(file), 100000u);
    EXPECT_EQ(ok->sha256(), Sha256Hex(std::string(100000, 'a')));
    const std::string cut = (logDir.path() / "cut.part").string();
    auto bad = WebRequest::Download(peer.base() + "small.txt", cut, saved);
    bad->Wait();
    EXPECT_FALSE(bad->error().empty());
    EXPECT_FALSE(std::filesystem::exists(cut)) << "a failed download leaves no file";
    EXPECT_TRUE(bad->sha256().empty());
}

// A download is made as a new file: a file or a link already in its place is refused with an
// error naming it and left exactly as it was, and so is the link's target.
TEST_F(WebRequestTest, ADownloadNeverWritesThroughWhatIsInItsPlace) {
    testing::AssetServerPeer peer(root.path(), {}, logDir.path() / "log.txt");
    const auto outside = logDir.Write("outside.txt", "keep me");
    const auto planted = logDir.path() / "a.part";
    std::filesystem::create_symlink(outside, planted);
    // std::filesystem::exists follows links and reports this one as absent; creating the file
    // through it would make made.txt.
    const auto dangling = logDir.path() / "b.part";
    std::filesystem::create_symlink(logDir.path() / "made.txt", dangling);
    const auto there = logDir.Write("c.part", "old");
    for (const auto& p : {planted, dangling, there}) {
        SCOPED_TRACE(p);
        auto r = WebRequest::Download(peer.base() + "ok.bin", p.string(), saved);
        r->Wait();
        EXPECT_NE(r->error().find("refused, not followed"), std::string::npos) << r->error();
        EXPECT_NE(r->error().find(p.string()), std::string::npos) << r->error();
        EXPECT_TRUE(std::filesystem::is_symlink(p) || std::filesystem::is_regular_file(p));
    }
    EXPECT_EQ(std::filesystem::file_size(outside), 7u);
    EXPECT_FALSE(std::filesystem::exists(logDir.path() / "made.txt"));
    EXPECT_EQ(std::filesystem::file_size(there), 3u);
}

// A download that does not fit (a file-size limit, as a full disk) says why and leaves no file.
TEST_F(WebRequestTest, ADownloadThatDoesNotFitSaysWhy) {
    testing::AssetServerPeer peer(root.path(), {}, logDir.path() / "log.txt");
    const std::string file = (logDir.path() / "ok.part").string();
    std::string error;
    {
        // The 4096-byte limit is well under the 100000 bytes of ok.bin, so a write fails partway.
        // The inner scope confines the limit to the transfer, and the error is copied out for the
        // checks after it.
        testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        auto r = WebRequest::Download(peer.base() + "ok.bin", file, saved);
        r->Wait();
        error = r->error();
    }
    EXPECT_NE(error.find("cannot write " + file + ": File too large"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(WebRequestTest, RedirectsNeverLeaveHttps) {
    // The plain peer logs to its own directory, so a line in that log means a request reached it
    // over http.
    testing::TempDir plainLog;
    testing::AssetServerPeer plain(root.path(), {}, plainLog.path() / "log.txt");
    std::string plainHost = plain.base();
    plainHost.pop_back();  // the peer appends the requested path
    WebRequest::Limits limits = saved;
    // With the test certificate trusted the TLS handshake can succeed, which leaves the redirect
    // as the reason for the failure.
    limits.caFile = (testing::SourceDir() / "tests/peers/test-tls.crt").string();
    testing::AssetServerPeer secure(root.path(), {"/small.txt=redirect:" + plainHost},
                                    logDir.path() / "log.txt", true);
    auto down = WebRequest::Get(secure.base() + "small.txt", limits);
    down->Wait();
    EXPECT_FALSE(down->error().empty());
    EXPECT_TRUE(down->text().empty());
    EXPECT_TRUE(testing::ReadLines(plainLog.path() / "log.txt").empty()) << "nothing went out over http";
    // From http a redirect may stay on http.
    testing::AssetServerPeer hop(root.path(), {"/small.txt=redirect:" + plainHost},
                                 logDir.path() / "hop.txt");
    auto followed = WebRequest::Get(hop.base() + "small.txt", limits);
    followed->Wait();
    EXPECT_EQ(followed->error(), "");
    EXPECT_EQ(followed->text(), "hello");
    // One line exactly: the refused https request added none and the followed one added its own.
    EXPECT_EQ(testing::ReadLines(plainLog.path() / "log.txt"), std::vector<std::string>{"/small.txt"});
}

TEST_F(WebRequestTest, HttpsWithATrustedCertificate) {
    testing::AssetServerPeer peer(root.path(), {}, logDir.path() / "log.txt", true);
    ASSERT_EQ(peer.base().rfind("https://", 0), 0u);
    auto untrusted = WebRequest::GetBlocking(peer.base() + "small.txt");
    EXPECT_FALSE(untrusted->error().empty()) << "a self-signed server is not trusted by default";
    WebRequest::Limits limits = saved;
    limits.caFile = (testing::SourceDir() / "tests/peers/test-tls.crt").string();
    WebRequest::SetDefaultLimits(limits);
    auto r = WebRequest::GetBlocking(peer.base() + "small.txt");
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "hello");
}

// A server that takes the request and holds its answer: the client closing its end while the
// answer is held is the abort. Should the client keep waiting, the server answers after a minute,
// so that the test fails instead of hanging.
TEST_F(WebRequestTest, DestroyingARequestUnderWayAbortsIt) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof addr;
    // addr was zeroed, so the bind asked for port 0 and the kernel chose a free port; getsockname
    // reads it back for the URL.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/held.txt";

    auto r = WebRequest::Get(url);
    pollfd waitAccept{listener, POLLIN, 0};
    // accept alone would block for good if the client did not connect; poll bounds the wait to 60
    // s.
    ASSERT_EQ(::poll(&waitAccept, 1, 60000), 1) << "no connection";
    const int conn = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    ASSERT_GE(conn, 0);
    std::string head;
    char buf[512];
    // TCP may deliver the header in pieces, so reading goes on to the blank line that ends it.
    // This also empties the socket: a GET has no body, so later readability means the client
    // closed its end.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(conn, buf, sizeof buf, 0);
        ASSERT_GT(got, 0) << "the request ended early";
        head.append(buf, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(head.rfind("GET /held.txt ", 0), 0u) << head;
    EXPECT_FALSE(r->isDone()) << "nothing was answered";

    // The destructor joins the worker, so it runs on a thread of its own while this one watches
    // the connection. From here to the join, r belongs to that thread.
    std::thread destroyer([&r] { r.reset(); });
    pollfd waitClose{conn, POLLIN, 0};
    const bool readable = ::poll(&waitClose, 1, 60000) == 1;
    // An orderly close makes recv return 0 and a reset makes it return -1; both count as the
    // client hanging up.
    const bool closedByClient = readable && ::recv(conn, buf, sizeof buf, 0) <= 0;
    if (!closedByClient) {
        // A complete answer, 4 bytes as its Content-Length says, lets a destructor that is still
        // waiting return, so the join below ends.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate";
        (void)!::send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    destroyer.join();
    ::close(conn);
    EXPECT_TRUE(closedByClient) << "the destructor waited for the answer instead of aborting the transfer";
}

}  // namespace
}  // namespace naval
