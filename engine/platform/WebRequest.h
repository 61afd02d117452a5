#pragma once
// A web request: one GET of an http, https or file URL, carried out by
// libcurl's multi interface that WebRequestSystem drives once per frame on
// the main thread. A routine waits for it with `co_await request`; the
// request is cancelled and its transfer freed when its last holder lets it go.
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dm {

class WebRequestSystem;

// Per-request limits; 0 takes the class-wide default.
struct WebRequestOptions {
    std::size_t maxBytes = 0;
    double timeoutSeconds = 0.0;
};

class WebRequest : public AsyncOperation {
public:
    // Starts a GET at once. A refused URL, an unreachable network or a
    // missing engine give a request that is already done with its error text.
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
    // The same through the download cache: a stored copy of this URL and
    // version is served as it is; otherwise the answer is downloaded and, on
    // success, stored in place of any other version.
    static std::shared_ptr<WebRequest> GetCached(const std::string& url, std::uint32_t version,
                                                 const WebRequestOptions& options = {});

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const override { return done_; }
    float progress() const override;

    const std::string& url() const { return url_; }
    // Empty on success; a readable reason otherwise (an HTTP status of 400
    // or more counts as a failure).
    const std::string& error() const { return error_; }
    // The HTTP status of the last answer; 0 for files and failed transfers.
    long responseCode() const { return responseCode_; }
    const std::string& bytes() const { return body_; }
    const std::string& text() const { return body_; }
    bool fromCache() const { return fromCache_; }

    // Stops a running transfer at once: done, with the error "Request aborted".
    void Abort();

    // Class-wide defaults of the limits.
    static std::size_t defaultMaxBytes();
    static void SetDefaultMaxBytes(std::size_t bytes);
    static double defaultTimeout();
    static void SetDefaultTimeout(double seconds);

    // Escapes text for use in a URL: letters, digits and "-._~" stay, every
    // other byte becomes %XX with upper-case hexadecimal digits.
    static std::string EscapeURL(const std::string& text);

private:
    friend class WebRequestSystem;
    struct Token {};

public:
    WebRequest(Token, std::string url);

private:
    void Fail(std::string error);
    // Called by the system when curl reports the transfer over.
    void Finish(int curlCode);
    void ReleaseTransfer();
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    std::string error_;
    std::string body_;
    std::string statusLine_;
    std::string curlError_;
    long responseCode_ = 0;
    std::size_t maxBytes_ = 0;
    double timeout_ = 0.0;
    bool done_ = false;
    bool fromCache_ = false;
    bool tooLarge_ = false;
    bool cacheOnSuccess_ = false;
    std::uint32_t cacheVersion_ = 0;
    void* easy_ = nullptr;  // CURL*, while the transfer runs
    WebRequestSystem* system_ = nullptr;
};

}  // namespace dm
