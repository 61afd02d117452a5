#pragma once
// Drives every running web request: one curl multi handle, polled once per
// frame at the start of the frame, on the main thread; no worker threads.
#include "engine/core/EngineSystem.h"

#include <memory>
#include <vector>

namespace dm {

class WebRequest;

class WebRequestSystem : public EngineSystem {
public:
    WebRequestSystem();
    ~WebRequestSystem() override;
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    // The system of the running engine, added on first use; null when no
    // engine runs.
    static WebRequestSystem* Ensure();

    void OnFrameStart() override { Poll(); }
    // Moves on the transfers whose sockets are ready or whose timer is due,
    // without waiting, and finishes those that are over. With nothing ready
    // it costs one poll() of the watched sockets.
    void Poll();
    int activeCount() const { return static_cast<int>(active_.size()); }

private:
    friend class WebRequest;
    // False (with nothing added) when curl refuses the transfer.
    bool Add(WebRequest* request);
    void Remove(WebRequest* request);

    // The sockets curl watches and its next timer; defined with the curl code.
    struct Watch;
    static int OnSocket(void* easy, int fd, int what, void* self, void* socketData);
    static int OnTimer(void* multi, long timeoutMs, void* self);

    void* multi_ = nullptr;  // CURLM*
    std::vector<WebRequest*> active_;
    std::unique_ptr<Watch> watch_;
};

}  // namespace dm
