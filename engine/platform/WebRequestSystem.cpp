/*
 * Runs transfers through curl's socket interface without blocking the frame. curl reports which
 * sockets and what deadline it cares about through OnSocket and OnTimer, which store them in
 * Watch; Poll() checks both, tells curl what is due, then passes finished transfers to their
 * requests. active_ holds plain pointers and owns nothing: a request takes itself out through
 * Remove() before it goes away. All of this belongs to one thread, as nothing is locked.
 */
#include "engine/platform/WebRequestSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace dm {

// due has a meaning only while timerSet is true.
struct WebRequestSystem::Watch {
    std::vector<pollfd> fds;
    std::vector<pollfd> ready;  // reused by Poll
    bool timerSet = false;
    std::chrono::steady_clock::time_point due;
};

WebRequestSystem::WebRequestSystem() : watch_(std::make_unique<Watch>()) {
    // A static, so libcurl is initialised once per process even if a later engine creates another
    // system.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("web requests: libcurl did not initialise");
    multi_ = curl_multi_init();
    if (!multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    // The plus turns the lambda into a plain function pointer, which a variadic call such as
    // curl_multi_setopt needs.
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, +[](CURL* e, curl_socket_t fd, int what, void* self, void* data) {
        return OnSocket(e, fd, what, self, data);
    });
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION,
                      +[](CURLM* m, long ms, void* self) { return OnTimer(m, ms, self); });
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
}

WebRequestSystem::~WebRequestSystem() {
    // Requests may outlive the engine; they end here, with a reason.
    for (WebRequest* r : std::vector<WebRequest*>(active_)) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
        curl_easy_cleanup(static_cast<CURL*>(r->easy_));
        r->easy_ = nullptr;
        r->system_ = nullptr;
        r->body_.clear();
        r->Fail(fmt::format("Request ended: the engine stopped before {} answered", r->url_));
    }
    active_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequestSystem* WebRequestSystem::Ensure() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* s = engine->GetSystem<WebRequestSystem>()) return s;
    return static_cast<WebRequestSystem*>(engine->AddSystem(std::make_unique<WebRequestSystem>()));
}

int WebRequestSystem::OnSocket(void*, int fd, int what, void* self, void*) {
    auto& fds = static_cast<WebRequestSystem*>(self)->watch_->fds;
    auto it = std::find_if(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd; });
    if (what == CURL_POLL_REMOVE) {
        if (it != fds.end()) fds.erase(it);
        return 0;
    }
    short events = 0;
    // Two separate tests, because curl may ask for both directions at once; the new set replaces
    // the old one for that socket.
    if (what & CURL_POLL_IN) events |= POLLIN;
    if (what & CURL_POLL_OUT) events |= POLLOUT;
    if (it == fds.end()) {
        fds.push_back({fd, events, 0});
    } else {
        it->events = events;
    }
    return 0;
}

int WebRequestSystem::OnTimer(void*, long timeoutMs, void* self) {
    Watch& w = *static_cast<WebRequestSystem*>(self)->watch_;
    // curl passes -1 to cancel its timer; 0 means due at once, which the next Poll() acts on.
    w.timerSet = timeoutMs >= 0;
    if (w.timerSet) w.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

bool WebRequestSystem::Add(WebRequest* request) {
    if (!multi_ || curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK)
        return false;
    // Set only after curl took the handle, so a refused request has no system to be removed from.
    request->system_ = this;
    active_.push_back(request);
    return true;
}

void WebRequestSystem::Remove(WebRequest* request) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_));
    std::erase(active_, request);
}

void WebRequestSystem::Poll() {
    if (active_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    Watch& w = *watch_;
    int running = 0;
    // curl's callbacks change the watched set while it acts: act on a copy.
    w.ready = w.fds;
    // A timeout of 0 makes poll() return at once, so the frame never waits for the network.
    if (!w.ready.empty() && ::poll(w.ready.data(), w.ready.size(), 0) > 0) {
        for (const pollfd& p : w.ready) {
            if (!p.revents) continue;
            int mask = 0;
            if (p.revents & POLLIN) mask |= CURL_CSELECT_IN;
            if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            // Errors and hang-ups are passed on too, so that curl can end the transfer now and not
            // at its time limit.
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) mask |= CURL_CSELECT_ERR;
            curl_multi_socket_action(multi, p.fd, mask, &running);
        }
    }
    if (w.timerSet && std::chrono::steady_clock::now() >= w.due) {
        // Cleared before the call, because curl may set its next timer through OnTimer during it,
        // and clearing afterwards would lose that timer.
        w.timerSet = false;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // Copied before Finish(), which removes the easy handle and so makes the message m
        // invalid.
        const CURLcode result = m->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &owner);
        if (auto* r = reinterpret_cast<WebRequest*>(owner)) r->Finish(result);
    }
}

}  // namespace dm
