/*
 * Times one poll of the web request system while 50 requests wait for answers that do not come. A
 * listener on the loopback address, in the same process, lets the connections open but reads and
 * sends nothing. The requests are first polled untimed for 200 ms, and the timed loop starts only
 * if exactly 50 are then active. The listener has to stay open until the loop ends, as closing it
 * would break the waiting connections.
 */
#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A server that takes connections (the kernel completes them from the
// backlog) and never answers: every request stays idle, waiting.
struct SilentServer {
    int fd = -1;
    // Stays 0 unless every step of the setup succeeds, which is how the benchmark detects failure.
    int port = 0;
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port in the address is still 0, so bind lets the kernel pick a free one and
        // getsockname reads it back. The backlog of 256 leaves room for 50 connections that are
        // never accepted.
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 256) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd >= 0) ::close(fd);
    }
};

// The per-frame poll with 50 requests in flight that have nothing new to
// report: what every frame pays while downloads run.
void BM_WebPoll50IdleRequests(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "dinomath-bench-web-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    dm::EngineOptions options;
    options.dataDir = dir.string();
    options.openPreferences = false;
    dm::Runtime runtime(options);
    SilentServer server;
    if (!server.port) {
        state.SkipWithError("no listening socket");
        return;
    }
    std::vector<std::shared_ptr<dm::WebRequest>> requests;
    // The hour's timeout keeps requests from expiring during the run.
    for (int i = 0; i < 50; ++i)
        requests.push_back(dm::WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port) + "/wait/" +
                                                   std::to_string(i),
                                               {.maxBytes = 0, .timeoutSeconds = 3600.0}));
    dm::WebRequestSystem* system = dm::WebRequestSystem::Ensure();
    // Let every transfer connect and send its request before measuring.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < settle) {
        system->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // With fewer in flight, the poll would look cheaper than it is.
    if (system->activeCount() != 50) {
        state.SkipWithError("not every request is in flight");
        return;
    }
    for (auto _ : state) system->Poll();
    state.counters["active"] = system->activeCount();
    requests.clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_WebPoll50IdleRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
