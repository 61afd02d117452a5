#pragma once
// A small HTTP/1.1 server on a free port of 127.0.0.1, for tests that fetch
// over a real socket. It runs on no thread of its own: Pump() does what can
// be done without blocking (accept, read requests, write answers), so a
// test pumps it between frames. Answers are set by path (the query is not
// part of it); every request is counted by path (when it is answered) and
// recorded whole.
// Stop() closes the listening socket, so that later requests are refused as
// by a server that is down.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dm::test {

class HttpTestServer {
public:
    struct Reply {
        std::string status = "200 OK";
        std::string body;
        std::string contentType = "application/octet-stream";
        bool hold = false;  // never answers: the connection just stays open
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;

    // The answer for a path; unknown paths get "404 Not Found".
    void Set(const std::string& path, Reply reply);
    void Set(const std::string& path, const std::string& body) { Set(path, Reply{.body = body}); }
    void Remove(const std::string& path);
    // While a path is held its requests wait unanswered; released, they are
    // answered at the next Pump (a slow answer, on the test's clock).
    void Hold(const std::string& path, bool held);
    // Answers computed per request (the request number of the path, from 1).
    void SetHandler(const std::string& path, std::function<Reply(int)> handler);

    void Pump();
    // Closes the listening socket and every connection.
    void Stop();

    int hits(const std::string& path) const;
    // The paths of all requests so far, query included, in order.
    const std::vector<std::string>& requests() const { return requests_; }

private:
    struct Conn {
        int fd = -1;
        std::string in, out, target;
        bool answered = false, closed = false, hold = false, waiting = false;
    };
    std::string Answer(const std::string& target);

    int listen_ = -1;
    int port_ = 0;
    std::vector<Conn> conns_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, std::function<Reply(int)>> handlers_;
    std::map<std::string, int> hits_;
    std::map<std::string, bool> held_;
    std::vector<std::string> requests_;
};

}  // namespace dm::test
