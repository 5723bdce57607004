#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vroomtest {

// A small HTTP/1.1 server on 127.0.0.1 at a free port, for tests of the real client. It never
// blocks and has no thread: Poll accepts, reads and writes what the sockets allow, so a test
// serves it from its own loop between frames. Every reply closes its connection.
class LocalHttpServer {
public:
    enum class Mode {
        Reply,  // status and body at once
        Silent, // reads the request and never answers
        Slow,   // the head and half the body at once, the rest after `delaySeconds`
        CutOff, // announces the whole body, sends half and closes
        Stream, // `streamBytes` of body with no length announced, then closes
    };
    struct Route {
        Mode mode = Mode::Reply;
        int status = 200;
        std::string body;
        double delaySeconds = 0;
        std::size_t streamBytes = 0;
        bool announceLength = false; // Stream: send a Content-Length too

        static Route Reply(int status, std::string body) {
            return {Mode::Reply, status, std::move(body), 0, 0, false};
        }
        static Route Silent() { return {Mode::Silent, 200, "", 0, 0, false}; }
        static Route Slow(std::string body, double delay) {
            return {Mode::Slow, 200, std::move(body), delay, 0, false};
        }
        static Route CutOff(std::string body) { return {Mode::CutOff, 200, std::move(body), 0, 0, false}; }
        static Route Stream(std::size_t bytes, bool announce) {
            return {Mode::Stream, 200, "", 0, bytes, announce};
        }
    };
    struct Received {
        std::string method, path, body;
        std::map<std::string, std::string> headers; // names lower-cased
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path = "") const;
    // Replies for an exact path; any other path gets 404.
    void Serve(const std::string& path, Route route) { routes_[path] = std::move(route); }

    void Poll();
    // Polls and runs `frame` until `done` holds or `wallSeconds` of wall time pass; false then.
    bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                  double wallSeconds = 5);

    std::vector<Received> received;
    std::size_t openConnections() const { return connections_.size(); }

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

private:
    using Clock = std::chrono::steady_clock;
    struct Segment {
        Clock::time_point at;
        std::string bytes;
    };
    struct Connection {
        int fd = -1;
        std::string in;
        bool answered = false;
        std::vector<Segment> out;
        std::size_t sent = 0; // of out.front()
        bool closeWhenSent = false;
    };

    bool ReadRequest(Connection& c);
    void Answer(Connection& c, const Received& request);
    bool Write(Connection& c); // false: the connection is done

    int listenFd_ = -1;
    int port_ = 0;
    std::map<std::string, Route> routes_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

} // namespace vroomtest
