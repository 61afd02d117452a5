/*
 * Carries one GET from URL check to result. Get() either returns a request that has already
 * failed, or sets up a curl easy handle and adds it to the WebRequestSystem. While that system
 * polls, curl calls OnHeader and OnBody to collect the answer, and Finish() then turns the curl
 * code and HTTP status into either a body or an error text. GetCached() puts the download cache in
 * front of this path. The object owns its easy handle until ReleaseTransfer(), which Finish(),
 * Abort() and the destructor all go through.
 */
#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/platform/DownloadCache.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace dm {
namespace {

std::size_t g_defaultMaxBytes = 64u * 1024u * 1024u;
double g_defaultTimeout = 30.0;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string Escape(const std::string& text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: c >> 4 and c & 15 index the digit table, and a negative char
    // would index outside it. A space, 0x20, gives digits 2 and 0, so "%20".
    for (unsigned char c : text) {
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

WebRequest::WebRequest(Token, std::string url) : url_(std::move(url)) {}

// curl holds raw pointers to this object, so the handle must be gone before the members are.
WebRequest::~WebRequest() { ReleaseTransfer(); }

std::size_t WebRequest::defaultMaxBytes() { return g_defaultMaxBytes; }
void WebRequest::SetDefaultMaxBytes(std::size_t bytes) { g_defaultMaxBytes = bytes; }
double WebRequest::defaultTimeout() { return g_defaultTimeout; }
void WebRequest::SetDefaultTimeout(double seconds) { g_defaultTimeout = seconds; }

std::string WebRequest::EscapeURL(const std::string& text) { return Escape(text, false); }

// Leaves body_ as it is; a caller that wants no partial data clears it first.
void WebRequest::Fail(std::string error) {
    error_ = std::move(error);
    done_ = true;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    auto r = std::make_shared<WebRequest>(Token{}, url);
    r->maxBytes_ = options.maxBytes ? options.maxBytes : g_defaultMaxBytes;
    r->timeout_ = options.timeoutSeconds > 0.0 ? options.timeoutSeconds : g_defaultTimeout;

    // Which URLs may be fetched is decided here, before curl sees them.
    std::string target = url;
    const auto sep = url.find("://");
    std::string scheme;
    if (sep != std::string::npos) {
        scheme = Lower(url.substr(0, sep));
    } else if (!url.empty() && url.front() == '/') {
        // A bare absolute path is a file (the streaming-assets folder is
        // addressed this way where the platform has no file URLs).
        scheme = "file";
        // Slashes are kept so that the path keeps its folders, while characters such as '#', '?'
        // and '%' are escaped and stay part of the file name.
        target = "file://" + Escape(url, true);
    } else {
        r->Fail(fmt::format("Cannot fetch '{}': not a URL (only file, http and https URLs are fetched)", url));
        return r;
    }
    if (scheme != "file" && scheme != "http" && scheme != "https") {
        r->Fail(fmt::format("Cannot fetch {}: the scheme '{}' is refused (only file, http and https)", url, scheme));
        return r;
    }
    if (scheme != "file" && !Network::IsReachable()) {
        r->Fail(fmt::format("Cannot connect to destination host: the network is unreachable ({})", url));
        return r;
    }
    WebRequestSystem* system = WebRequestSystem::Ensure();
    if (!system) {
        r->Fail(fmt::format("Cannot fetch {}: no engine is running", url));
        return r;
    }

    CURL* e = curl_easy_init();
    if (!e) {
        r->Fail(fmt::format("Cannot fetch {}: the transfer could not be set up", url));
        return r;
    }
    // curl writes its message straight into this string's storage, so the string must keep its
    // full size and not be reallocated while the handle lives.
    r->curlError_.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(e, CURLOPT_URL, target.c_str());
    // The way back from a finished handle to its request: Poll() reads this pointer to know whose
    // Finish() to call.
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->curlError_.data());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "file,http,https");
    // Narrower than the list for the first URL: a server's redirect must not lead to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // At least 1 ms, because curl takes 0 as no time limit at all.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, r->timeout_ * 1000.0)));
    // Stops early when the size is known in advance; OnBody enforces the same limit on the bytes
    // that really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->maxBytes_));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    r->easy_ = e;
    if (!system->Add(r.get())) {
        curl_easy_cleanup(e);
        // The handle is already freed; clearing the pointer keeps the destructor from freeing it a
        // second time.
        r->easy_ = nullptr;
        r->Fail(fmt::format("Cannot fetch {}: the transfer could not be started", url));
    }
    return r;
}

std::shared_ptr<WebRequest> WebRequest::GetCached(const std::string& url, std::uint32_t version,
                                                  const WebRequestOptions& options) {
    std::string stored;
    if (DownloadCache::Find(url, version, stored)) {
        auto r = std::make_shared<WebRequest>(Token{}, url);
        r->body_ = std::move(stored);
        r->fromCache_ = true;
        r->cacheVersion_ = version;
        // The first four characters cover both http and https, which report 200 as a fresh answer
        // would; a file reports 0.
        r->responseCode_ = Lower(url.substr(0, 4)) == "http" ? 200 : 0;
        r->done_ = true;
        return r;
    }
    auto r = Get(url, options);
    // Setting these after Get() is early enough, since Finish() runs from a later Poll(). A
    // request that failed at once never reaches Finish(), so nothing is stored for it.
    r->cacheOnSuccess_ = true;
    r->cacheVersion_ = version;
    return r;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    // A body of exactly maxBytes_ still passes. Returning fewer bytes than given makes curl end
    // with a write error, and tooLarge_ tells Finish() the real cause.
    if (r->body_.size() + n > r->maxBytes_) {
        r->tooLarge_ = true;
        return 0;  // curl stops the transfer
    }
    r->body_.append(data, n);
    return n;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const std::size_t n = size * count;
    // Every answer (each redirect too) starts with its status line.
    if (n > 5 && std::string_view(data, 5) == "HTTP/") r->statusLine_ = Trim(std::string(data, n));
    return n;
}

float WebRequest::progress() const {
    if (done_) return 1.0f;
    if (!easy_) return 0.0f;
    curl_off_t now = 0;
    curl_off_t total = -1;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_SIZE_DOWNLOAD_T, &now);
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // Without a known length there is no ratio to give. With one, 50 of 200 bytes gives 0.25, and
    // the cap at 0.99 keeps 1.0 for a request that is done.
    if (total <= 0) return 0.0f;
    return std::min(0.99f, static_cast<float>(now) / static_cast<float>(total));
}

void WebRequest::Finish(int curlCode) {
    auto* e = static_cast<CURL*>(easy_);
    long code = 0;
    // The status has to be read before ReleaseTransfer() frees the handle.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
    const std::string detail = Trim(curlError_.c_str());
    ReleaseTransfer();

    const auto rc = static_cast<CURLcode>(curlCode);
    const auto withDetail = [&](const std::string& summary) {
        return detail.empty() ? fmt::format("{}: {}", summary, url_) : fmt::format("{}: {} ({})", summary, url_, detail);
    };
    // Comes first because a body stopped by OnBody carries a general write error, which would
    // otherwise end in the catch-all branch below.
    if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        Fail(fmt::format("Response too large: {} is over the limit of {} bytes", url_, maxBytes_));
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        body_.clear();
        Fail(fmt::format("Request timeout: {} did not answer within {} s", url_, timeout_));
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && code >= 300 && code < 400) {
        body_.clear();
        Fail(withDetail("Redirect refused (only http and https are followed)"));
    } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST) {
        body_.clear();
        Fail(withDetail("Cannot connect to destination host"));
    } else if (rc == CURLE_FILE_COULDNT_READ_FILE) {
        body_.clear();
        Fail(withDetail("Cannot read file"));
    } else if (rc != CURLE_OK) {
        body_.clear();
        Fail(withDetail(curl_easy_strerror(rc)));
    } else if (code >= 400) {
        // The body of an error answer stays readable.
        Fail(fmt::format("{}: {}", statusLine_.empty() ? fmt::format("HTTP error {}", code) : statusLine_, url_));
    } else {
        done_ = true;
        // Reached only by a complete body with a status below 400, so error pages never enter the
        // cache.
        if (cacheOnSuccess_) DownloadCache::Store(url_, cacheVersion_, body_);
    }
}

void WebRequest::ReleaseTransfer() {
    if (!easy_) return;
    // The handle must leave the multi handle before it is freed. A second call finds easy_ null
    // and does nothing.
    if (system_) system_->Remove(this);
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    system_ = nullptr;
}

void WebRequest::Abort() {
    // A finished request keeps its body and error.
    if (done_) return;
    ReleaseTransfer();
    body_.clear();
    Fail("Request aborted");
}

}  // namespace dm
