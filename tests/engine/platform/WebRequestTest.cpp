// Web requests against a real HTTP server on 127.0.0.1 that the test runs
// itself (pumped between frames, no threads), and against files: answers,
// failures with their error texts, limits, the cache, reachability, and the
// release of requests that nobody waits for any more.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DownloadCache.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace dm {
namespace {

// A tiny HTTP/1.1 server on an ephemeral port of 127.0.0.1. Pump() does what
// can be done without blocking: accept, read requests, write answers.
class TestHttpServer {
public:
    TestHttpServer() {
        // Non-blocking, so that accept in Pump returns at once when no client is waiting.
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide.
        a.sin_port = 0;
        // On a failure port_ keeps its 0, which ok() reports.
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 64) != 0)
            return;
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        // getsockname has filled in the port that was picked, in network byte order.
        port_ = ntohs(a.sin_port);
    }
    ~TestHttpServer() {
        for (auto& c : conns_) ::close(c.fd);
        if (listen_ >= 0) ::close(listen_);
    }
    // A copy would hold the same descriptors and close them a second time.
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool ok() const { return port_ != 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits(const std::string& path) const {
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

    // Server and client share one thread, so a transfer only advances when calls of Pump alternate
    // with engine frames.
    void Pump() {
        for (int fd; (fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) conns_.push_back({fd, {}, {}, false, false, false});
        for (auto& c : conns_) {
            char buf[4096];
            // A request may arrive in pieces over several calls, so c.in keeps what came before.
            // recv gives -1 when nothing is there yet and 0 when the client has closed; both end
            // the loop.
            for (ssize_t n; !c.answered && (n = ::recv(c.fd, buf, sizeof buf, 0)) > 0;) c.in.append(buf, static_cast<std::size_t>(n));
            // A blank line ends the headers, and the requests here have no body to wait for.
            if (!c.answered && c.in.find("\r\n\r\n") != std::string::npos) {
                c.answered = true;
                // Takes the second word of the request line. In "GET /hello HTTP/1.1" the first
                // space is at 3, so from is 4; the next space is at 10, which leaves six
                // characters, "/hello".
                const auto from = c.in.find(' ') + 1;
                const std::string path = c.in.substr(from, c.in.find(' ', from) - from);
                c.out = Answer(path);
                c.hold = path == "/slow";  // never answers: the connection just stays open
            }
            while (!c.out.empty()) {
                // Clients here drop connections early, for example at a size limit. Without
                // MSG_NOSIGNAL, sending to one of those would raise SIGPIPE and end the test
                // program.
                const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
                // The socket takes no more for now; the rest stays in c.out for the next call.
                if (n <= 0) break;
                c.out.erase(0, static_cast<std::size_t>(n));
            }
            // Closing the sending side tells the client that the body is over, the only sign it
            // gets when no length was announced. /slow has an empty c.out from the start, so
            // without hold it would be ended here at once.
            if (c.answered && c.out.empty() && !c.closed && !c.hold) {
                ::shutdown(c.fd, SHUT_WR);
                c.closed = true;
            }
        }
    }

private:
    struct Conn {
        int fd;
        std::string in;
        std::string out;
        bool answered;
        bool closed = false;
        bool hold = false;
    };

    static std::string Reply(const std::string& status, const std::string& body, const std::string& extra = "",
                             bool length = true) {
        std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + extra;
        // Without this header the body lasts until the connection ends, so a client cannot know
        // its size beforehand.
        if (length) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "\r\n" + body;
    }

    std::string Answer(const std::string& path) {
        // Counted before the path is looked at, so the first visit is number 1 and unknown paths
        // count too.
        const int n = ++hits_[path];
        if (path == "/hello") return Reply("200 OK", "hello, world");
        if (path == "/counter") return Reply("200 OK", "visit " + std::to_string(n));
        if (path == "/redirect-ok") return Reply("302 Found", "", "Location: /hello\r\n");
        if (path == "/redirect-ftp") return Reply("302 Found", "", "Location: ftp://127.0.0.1/secret\r\n");
        if (path == "/redirect-file") return Reply("302 Found", "", "Location: file:///etc/passwd\r\n");
        if (path == "/big") return Reply("200 OK", std::string(5000, 'x'));
        if (path == "/slow") return {};
        if (path == "/big-unannounced") return Reply("200 OK", std::string(5000, 'x'), "", false);
        return Reply("404 Not Found", "no such page");
    }

    int listen_ = -1;
    int port_ = 0;
    std::vector<Conn> conns_;
    std::map<std::string, int> hits_;
};

class WebRequests : public ::testing::Test {
protected:
    // Reachability is global, so it is restored here even if a test stops early with the network
    // switched off.
    void TearDown() override { Network::SetReachable(true); }

    // Frames until the request is done; the wall-clock bound only stops a
    // broken test from hanging (curl's time limits are wall-clock).
    void RunUntilDone(const std::shared_ptr<WebRequest>& r) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r->isDone() && std::chrono::steady_clock::now() < end) {
            server.Pump();
            t.Frame();
        }
        // A fatal failure in a helper returns from the helper alone; the test that called it
        // carries on.
        ASSERT_TRUE(r->isDone()) << r->url();
    }

    test::TestEngine t;
    TestHttpServer server;
};

TEST_F(WebRequests, HttpAnswersAndFailures) {
    ASSERT_TRUE(server.ok());
    struct Case {
        std::string path;
        WebRequestOptions options;
        std::string errorHas;  // "" means success
        // Stays 0 when no answer came at all, as with /slow.
        long code;
        std::string body;
    };
    // The two big pages differ in when the limit can be noticed: one announces 5000 bytes in its
    // headers, the other has to be counted as it arrives. Both end with an empty body rather than
    // the part already received, whereas a 404 keeps the page sent with it.
    const std::vector<Case> cases = {
        {"/hello", {}, "", 200, "hello, world"},
        {"/redirect-ok", {}, "", 200, "hello, world"},
        {"/nothing-here", {}, "HTTP/1.1 404 Not Found", 404, "no such page"},
        {"/redirect-ftp", {}, "Redirect refused", 302, ""},
        {"/redirect-file", {}, "Redirect refused", 302, ""},
        {"/big", {.maxBytes = 1000}, "over the limit of 1000 bytes", 200, ""},
        {"/big-unannounced", {.maxBytes = 1000}, "over the limit of 1000 bytes", 200, ""},
        {"/slow", {.timeoutSeconds = 0.2}, "Request timeout", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = WebRequest::Get(server.Url(c.path), c.options);
        EXPECT_FALSE(r->isDone());  // nothing happens inside the call
        RunUntilDone(r);
        if (c.errorHas.empty()) {
            EXPECT_EQ(r->error(), "");
        } else {
            EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
            // After a refused redirect this is still the address that was asked for, not the
            // target of the redirect.
            EXPECT_NE(r->error().find(server.Url(c.path)), std::string::npos) << "the error names the URL";
        }
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->text(), c.body);
    }
    EXPECT_EQ(server.hits("/hello"), 2);  // once itself, once through the redirect
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
}

TEST_F(WebRequests, DefaultLimitsApplyWhenTheRequestSetsNone) {
    const std::size_t oldBytes = WebRequest::defaultMaxBytes();
    WebRequest::SetDefaultMaxBytes(100);
    auto big = WebRequest::Get(server.Url("/big"));
    // Put back before any frame runs, yet the request must still fail at 100 bytes: the default is
    // taken when Get is called, not when data arrives.
    WebRequest::SetDefaultMaxBytes(oldBytes);
    RunUntilDone(big);
    EXPECT_NE(big->error().find("over the limit of 100 bytes"), std::string::npos) << big->error();
}

TEST_F(WebRequests, FilesAndRefusedUrls) {
    const auto dir = test::MakeTempDir("dinomath-web");
    // The space in the name tests both forms: a file URL is percent-decoded, so it is written as
    // %20 there, while a bare path is used as it stands.
    const std::string present = (dir / "present file.txt").string();
    std::ofstream(present) << "on disk";

    auto ok = WebRequest::Get("file://" + (dir / "present%20file.txt").string());
    // A bare absolute path is a file too.
    auto bare = WebRequest::Get(present);
    auto missing = WebRequest::Get("file://" + (dir / "missing.bundle").string());
    RunUntilDone(ok);
    RunUntilDone(bare);
    RunUntilDone(missing);
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->text(), "on disk");
    EXPECT_EQ(bare->error(), "");
    EXPECT_EQ(bare->text(), "on disk");
    EXPECT_NE(missing->error().find("Cannot read file"), std::string::npos) << missing->error();
    EXPECT_NE(missing->error().find("missing.bundle"), std::string::npos) << missing->error();

    // Refused before any transfer starts: done at once, with a reason.
    for (const std::string url : {"ftp://127.0.0.1/x", "gopher://h/", "FTP://h/x", "scp://h/x", "javascript:alert(1)",
                                  "relative/path.bundle", ""}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        EXPECT_TRUE(r->isDone());
        EXPECT_FALSE(r->error().empty());
        EXPECT_TRUE(r->bytes().empty());
    }
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(WebRequests, UnreachableNetworkFailsHttpAtOnceButReadsFiles) {
    const auto dir = test::MakeTempDir("dinomath-web");
    std::ofstream(dir / "a.txt") << "local";
    Network::SetReachable(false);
    auto http = WebRequest::Get(server.Url("/hello"));
    EXPECT_TRUE(http->isDone());
    EXPECT_NE(http->error().find("unreachable"), std::string::npos) << http->error();
    auto file = WebRequest::Get("file://" + (dir / "a.txt").string());
    RunUntilDone(file);
    EXPECT_EQ(file->text(), "local");
    // The server was pumped while the file was loading, so a connection opened in spite of the
    // switch could have been counted.
    EXPECT_EQ(server.hits("/hello"), 0);

    Network::SetReachable(true);
    auto again = WebRequest::Get(server.Url("/hello"));
    RunUntilDone(again);
    EXPECT_EQ(again->text(), "hello, world");
    std::filesystem::remove_all(dir);
}

// Hosts a routine that waits for one request and records what came of it. Its coroutine holds the
// strong reference, so the life of the request shows whether the routine still exists.
class WebWaiter : public Behaviour {
public:
    std::string url;
    // Weak, so that watching the request does not keep it alive.
    std::weak_ptr<WebRequest> seen;
    std::string result = "pending";
    int framesWaited = -1;

    Routine Fetch() {
        // A local of the coroutine, stored in its frame: destroying the frame, by finishing or by
        // being stopped, drops this reference.
        auto request = WebRequest::Get(url);
        seen = request;
        const int start = Engine::Get().time().frameCount;
        co_await request;
        framesWaited = Engine::Get().time().frameCount - start;
        result = request->error().empty() ? request->text() : request->error();
    }
};

TEST_F(WebRequests, RoutinesAwaitRequestsAndReleaseThemWhenStopped) {
    GameObject* go = t->CreateObject("Waiter", nullptr, ObjectWake::Now);
    auto* w = go->AddComponent<WebWaiter>();
    w->url = server.Url("/hello");
    w->StartRoutine(w->Fetch());
    // Holds right after StartRoutine, without a frame in between: the routine has already run up
    // to its co_await.
    ASSERT_FALSE(w->seen.expired());
    // The pointer from lock() is a temporary that dies with this statement, so it cannot disturb
    // the expiry check below.
    RunUntilDone(w->seen.lock());
    // One more frame lets the routine resume if it has not yet done so since the request finished.
    t.Frame();
    EXPECT_EQ(w->result, "hello, world");
    EXPECT_GE(w->framesWaited, 1);
    EXPECT_TRUE(w->seen.expired()) << "the finished routine let its request go";

    // A routine stopped while it waits: its request goes with it, and the
    // transfer is cancelled and freed rather than left running.
    w->url = server.Url("/slow");
    w->result = "pending";
    const RoutineHandle h = w->StartRoutine(w->Fetch());
    for (int i = 0; i < 5; ++i) {
        server.Pump();
        t.Frame();
    }
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 1);
    w->StopRoutine(h);
    // Checked without a frame in between, so StopRoutine itself has to destroy the coroutine and
    // cancel the transfer.
    EXPECT_TRUE(w->seen.expired());
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
    t.Frames(2);
    // The routine must not resume in the frames after it was stopped, or it would have overwritten
    // this.
    EXPECT_EQ(w->result, "pending");

    // Destroying the host does the same.
    w->StartRoutine(w->Fetch());
    // Copied out because the component goes away with its object, after which w must not be used.
    const std::weak_ptr<WebRequest> last = w->seen;
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 1);
    Destroy(go);
    t.Frame();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
}

TEST_F(WebRequests, AbortAndAbandon) {
    auto r = WebRequest::Get(server.Url("/slow"));
    server.Pump();
    t.Frame();
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 1);
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
    r->Abort();  // twice is harmless
    EXPECT_EQ(r->error(), "Request aborted");

    // Dropped without waiting for it: cancelled, nothing left behind.
    WebRequest::Get(server.Url("/slow"));
    // The pointer returned above was dropped at the end of its statement, so the cancelling has
    // happened before this count, with no frame run.
    EXPECT_EQ(WebRequestSystem::Ensure()->activeCount(), 0);
    t.Frames(2);
}

// Not on the fixture, because the engine has to end in the middle of the test while the server and
// the request live on.
TEST(WebRequestLifetime, OutlivingTheEngineEndsTheRequest) {
    TestHttpServer server;
    std::shared_ptr<WebRequest> r;
    {
        test::TestEngine t;
        r = WebRequest::Get(server.Url("/slow"));
        server.Pump();
        t.Frame();
        // Still pending, so it is the end of the engine that finishes it below.
        EXPECT_FALSE(r->isDone());
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("engine stopped"), std::string::npos) << r->error();
    // Aborting and then freeing the request must both work with no engine left to turn to.
    r->Abort();
    r.reset();

    // Get still returns an object without an engine, already done and carrying an error, so
    // callers need no null check.
    auto none = WebRequest::Get(server.Url("/hello"));
    EXPECT_TRUE(none->isDone());
    EXPECT_NE(none->error().find("no engine"), std::string::npos) << none->error();
}

TEST_F(WebRequests, CacheServesTheStoredCopyOfAUrlAndVersion) {
    const std::string url = server.Url("/counter");
    // Runs one cached request to its end. The page counts its visits, so the number in the text
    // tells whether the server was asked again.
    auto fetch = [&](std::uint32_t version) {
        auto r = WebRequest::GetCached(url, version);
        RunUntilDone(r);
        return r;
    };
    auto first = fetch(1);
    EXPECT_EQ(first->text(), "visit 1");
    EXPECT_FALSE(first->fromCache());
    auto second = fetch(1);
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(second->text(), "visit 1");
    EXPECT_EQ(server.hits("/counter"), 1);

    // Another version downloads anew and takes the place of the old one.
    EXPECT_EQ(fetch(2)->text(), "visit 2");
    EXPECT_EQ(fetch(2)->text(), "visit 2");
    EXPECT_EQ(fetch(1)->text(), "visit 3");

    // The stored copy is served without the network.
    Network::SetReachable(false);
    EXPECT_EQ(fetch(1)->text(), "visit 3");
    Network::SetReachable(true);

    // Files are named by a hash, never by the URL.
    const std::string folder = DownloadCache::folder();
    EXPECT_EQ(folder, (t.dataDir() / "cache").string());
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        ++files;
        // Sixteen lowercase hex digits and one of two endings; a name made from the URL would not
        // match.
        EXPECT_TRUE(std::regex_match(e.path().filename().string(), std::regex("[0-9a-f]{16}\\.(data|meta)")))
            << e.path();
    }
    // One pair for the one URL: the versions replaced above left no files behind.
    EXPECT_EQ(files, 2);

    // A failed download is not stored.
    auto notFound = WebRequest::GetCached(server.Url("/absent"), 0);
    RunUntilDone(notFound);
    EXPECT_FALSE(notFound->error().empty());
    auto notFoundAgain = WebRequest::GetCached(server.Url("/absent"), 0);
    // Asked before any frame runs. The 404 came with a body, and that must not have been kept as a
    // good copy.
    EXPECT_FALSE(notFoundAgain->fromCache());
    RunUntilDone(notFoundAgain);

    // Clearing is one call.
    EXPECT_TRUE(DownloadCache::Clear());
    // The server's fourth visit: the fetch made while unreachable never got to it, and the cleared
    // cache has nothing to offer.
    EXPECT_EQ(fetch(1)->text(), "visit 4");
}

TEST(WebEscape, EscapesEverythingButUnreservedCharacters) {
    // The slash is escaped too, so this is for a single part of a URL; a whole path would lose its
    // separators.
    EXPECT_EQ(WebRequest::EscapeURL("Prefabs/Car_1"), "Prefabs%2FCar_1");
    // A space becomes %20, not the plus sign used in form data, and a real plus becomes %2B, so
    // the two cannot be confused.
    EXPECT_EQ(WebRequest::EscapeURL("a b+c~d.e-f"), "a%20b%2Bc~d.e-f");
    // Escaping goes byte by byte: é is two bytes in UTF-8 and gives two escapes.
    EXPECT_EQ(WebRequest::EscapeURL("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(WebRequest::EscapeURL(""), "");
}

}  // namespace
}  // namespace dm
