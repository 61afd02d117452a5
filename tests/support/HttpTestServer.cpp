/*
 * Requests are served over non-blocking sockets, with all progress made inside Pump. A connection
 * collects bytes until its headers are complete, waits while its path is held, gets its reply text
 * from Answer, and is then sent out and half-closed. What tests set by path is looked up only at
 * the moment of answering, so a change still affects requests already waiting.
 */
#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dm::test {

HttpTestServer::HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;  // a free port, chosen by the system
    // On failure port_ stays 0, which is how ok() reports it.
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 64) != 0)
        return;
    // Binding to port 0 leaves the real number unknown until the socket is asked for it.
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

HttpTestServer::~HttpTestServer() { Stop(); }

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::Set(const std::string& path, Reply reply) { replies_[path] = std::move(reply); }

// The hit count and any hold on the path stay.
void HttpTestServer::Remove(const std::string& path) {
    replies_.erase(path);
    handlers_.erase(path);
}

void HttpTestServer::Hold(const std::string& path, bool held) { held_[path] = held; }

void HttpTestServer::SetHandler(const std::string& path, std::function<Reply(int)> handler) {
    handlers_[path] = std::move(handler);
}

int HttpTestServer::hits(const std::string& path) const {
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

// Safe to call twice, as the destructor does after a test's own call: listen_ at -1 also turns
// Pump into a no-op. port_ is kept, so Url still names the refused address.
void HttpTestServer::Stop() {
    for (Conn& c : conns_) ::close(c.fd);
    conns_.clear();
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
}

std::string HttpTestServer::Answer(const std::string& target) {
    requests_.push_back(target);
    const std::string path = target.substr(0, target.find('?'));
    const int n = ++hits_[path];
    Reply r;
    // A handler wins over a fixed reply for the same path.
    if (const auto h = handlers_.find(path); h != handlers_.end()) r = h->second(n);
    else if (const auto it = replies_.find(path); it != replies_.end()) r = it->second;
    else r = Reply{.status = "404 Not Found", .body = "no such page", .contentType = "text/plain"};
    // Empty text tells Pump to hold; a real answer has at least its status line.
    if (r.hold) return {};
    return "HTTP/1.1 " + r.status + "\r\nConnection: close\r\nContent-Type: " + r.contentType +
           "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\n\r\n" + r.body;
}

void HttpTestServer::Pump() {
    if (listen_ < 0) return;
    for (int fd; (fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
        Conn c;
        c.fd = fd;
        conns_.push_back(std::move(c));
    }
    for (Conn& c : conns_) {
        char buf[4096];
        for (ssize_t n; !c.answered && !c.waiting && (n = ::recv(c.fd, buf, sizeof buf, 0)) > 0;)
            c.in.append(buf, static_cast<std::size_t>(n));
        if (!c.answered && !c.waiting && c.in.find("\r\n\r\n") != std::string::npos) {
            // "GET /a?x=1 HTTP/1.1" gives from = 4 and the target "/a?x=1".
            const auto from = c.in.find(' ') + 1;
            c.target = c.in.substr(from, c.in.find(' ', from) - from);
            c.waiting = true;
        }
        if (c.waiting) {
            const auto held = held_.find(c.target.substr(0, c.target.find('?')));
            if (held == held_.end() || !held->second) {
                c.waiting = false;
                c.answered = true;
                c.out = Answer(c.target);
                c.hold = c.out.empty();
            }
        }
        // When the socket's buffer is full, the unsent rest stays in out for the next Pump.
        while (!c.out.empty()) {
            const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            c.out.erase(0, static_cast<std::size_t>(n));
        }
        if (c.answered && c.out.empty() && !c.closed && !c.hold) {
            ::shutdown(c.fd, SHUT_WR);
            c.closed = true;
        }
    }
    // Connections the client has finished with are closed and forgotten.
    std::erase_if(conns_, [](Conn& c) {
        // closed means only that the sending half is shut; the descriptor is released once recv
        // returns 0, the client's own end.
        if (!c.closed) return false;
        char probe;
        const ssize_t n = ::recv(c.fd, &probe, 1, 0);
        if (n == 0) {
            ::close(c.fd);
            return true;
        }
        return false;
    });
}

}  // namespace dm::test
