/*
 * Answers HTTP requests on the loopback address from non-blocking sockets, all in the caller's
 * thread. Poll takes in new connections, then reads what has arrived on each; once a request is
 * whole it is recorded, and Answer turns the route for its path into timed segments that Write
 * sends when they fall due. A half-sent reply is kept in its connection from one Poll to the next,
 * so progress needs repeated calls, which RunUntil makes. A route counts as it stands when the
 * request completes, so it must be registered before then.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vroomtest {

namespace {

// Reads the present flags first, so adding O_NONBLOCK keeps the others. On a blocking socket
// accept or recv would wait for the client, which may itself be waiting for the test's next frame.
void NonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

// Port and address go in network byte order. Port 0 lets the system pick a free one, which
// BoundPort then reads back.
sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int BoundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (auto& c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a = Loopback(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    // Lets the accept loop in Poll end with an error once no client is waiting.
    NonBlocking(listenFd_);
    port_ = BoundPort(listenFd_);
}

LocalHttpServer::~LocalHttpServer() {
    for (auto& c : connections_)
        ::close(c->fd);
    ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int port = BoundPort(fd);
    ::close(fd); // bound, never listened: connecting there is refused
    return port;
}

// Drains the socket into `c.in`. True means the connection is still open, even if nothing came;
// false means the client closed it or the read failed.
bool LocalHttpServer::ReadRequest(Connection& c) {
    char buffer[16384];
    while (true) {
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.in.append(buffer, std::size_t(n));
            continue;
        }
        if (n == 0) return false; // the client went away
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

// Queues the reply without sending anything; Poll calls Write straight afterwards, so segments due
// now can leave in the same pass.
void LocalHttpServer::Answer(Connection& c, const Received& request) {
    auto it = routes_.find(request.path);
    Route route = it != routes_.end() ? it->second : Route::Reply(404, "no such path");
    const auto now = Clock::now();
    // The length passed in is the one announced, which need not match what is sent. Without it the
    // closing of the connection is what ends the body.
    auto head = [&](std::size_t length, bool announce) {
        std::string h = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                        "\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (announce) h += "Content-Length: " + std::to_string(length) + "\r\n";
        return h + "\r\n";
    };
    const std::string& body = route.body;
    switch (route.mode) {
    case Mode::Reply:
        c.out.push_back({now, head(body.size(), true) + body});
        break;
    case Mode::Silent:
        break;
    case Mode::Slow: {
        // An odd length puts the extra byte in the later part: a body of 5 bytes goes out as 2 now
        // and 3 after the delay.
        const std::size_t half = body.size() / 2;
        c.out.push_back({now, head(body.size(), true) + body.substr(0, half)});
        c.out.push_back({now + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(route.delaySeconds)),
                         body.substr(half)});
        break;
    }
    case Mode::CutOff:
        // The head announces the full length but half the body follows, so for 5 bytes the client
        // gets 2 and then sees the connection close early.
        c.out.push_back({now, head(body.size(), true) + body.substr(0, body.size() / 2)});
        break;
    case Mode::Stream:
        c.out.push_back(
            {now, head(route.streamBytes, route.announceLength) + std::string(route.streamBytes, 'x')});
        break;
    }
    // A silent route queues nothing; with this flag set Write would take the empty queue as
    // finished and close at once, instead of leaving the client waiting.
    c.closeWhenSent = route.mode != Mode::Silent;
}

// Sends the due segments in order; one that is not due yet holds back those behind it. Before an
// answer exists the queue is empty and the flag unset, so the connection stays open.
bool LocalHttpServer::Write(Connection& c) {
    const auto now = Clock::now();
    while (!c.out.empty() && c.out.front().at <= now) {
        const std::string& bytes = c.out.front().bytes;
        while (c.sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE could end the test process.
            ssize_t n = ::send(c.fd, bytes.data() + c.sent, bytes.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0) {
                // A full socket buffer is no failure: `sent` keeps the offset, and the next Poll
                // goes on from there.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
                return false; // the client hung up (a cap reached, a time-out)
            }
            c.sent += std::size_t(n);
        }
        c.out.erase(c.out.begin());
        c.sent = 0;
    }
    return !(c.out.empty() && c.closeWhenSent);
}

void LocalHttpServer::Poll() {
    while (true) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) break;
        NonBlocking(fd);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        connections_.push_back(std::move(c));
    }
    for (auto& cp : connections_) {
        Connection& c = *cp;
        bool open = ReadRequest(c);
        if (!c.answered) {
            // The blank line ends the head. Until it has arrived the bytes stay in `c.in` and are
            // searched again on the next Poll.
            auto end = c.in.find("\r\n\r\n");
            if (end != std::string::npos) {
                Received r;
                std::size_t lineEnd = c.in.find("\r\n");
                std::string line = c.in.substr(0, lineEnd);
                auto sp1 = line.find(' '), sp2 = line.rfind(' ');
                r.method = line.substr(0, sp1);
                // The path lies between the first and last space: in "GET /a HTTP/1.1" these are
                // at 3 and 6, giving the two characters from 4. With fewer than two spaces it is
                // empty.
                r.path = sp1 != std::string::npos && sp2 > sp1 ? line.substr(sp1 + 1, sp2 - sp1 - 1) : "";
                std::size_t pos = lineEnd + 2;
                // The last header's line break is the one found at `end`, so the loop stops after
                // it; a request without headers skips the loop.
                while (pos < end) {
                    std::size_t e = c.in.find("\r\n", pos);
                    std::string h = c.in.substr(pos, e - pos);
                    auto colon = h.find(':');
                    if (colon != std::string::npos) {
                        std::size_t v = h.find_first_not_of(' ', colon + 1);
                        r.headers[Lower(h.substr(0, colon))] = v == std::string::npos ? "" : h.substr(v);
                    }
                    pos = e + 2;
                }
                std::size_t length = 0;
                if (auto it = r.headers.find("content-length"); it != r.headers.end())
                    length = std::size_t(std::strtoull(it->second.c_str(), nullptr, 10));
                // The 4 is the blank-line mark itself. With `end` at 60 and a length of 5, the
                // request is whole at 69 bytes; without a Content-Length the body counts as empty.
                if (c.in.size() >= end + 4 + length) {
                    r.body = c.in.substr(end + 4, length);
                    // One request is served per connection; later bytes are still read but not
                    // parsed.
                    c.answered = true;
                    received.push_back(r);
                    Answer(c, r);
                }
            }
        }
        if (!open || !Write(c)) {
            ::close(c.fd);
            // Marks the connection for removal after the loop, since erasing here would invalidate
            // the iteration.
            c.fd = -1;
        }
    }
    std::erase_if(connections_, [](const std::unique_ptr<Connection>& c) { return c->fd < 0; });
}

bool LocalHttpServer::RunUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                               double wallSeconds) {
    // Measured on a steady clock, so a change of system time cannot stretch or shorten the wait. A
    // limit of zero or less returns false without running a frame.
    const auto end = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
    while (Clock::now() < end) {
        Poll();
        frame();
        if (done()) return true;
        // A short pause keeps the loop from taking a whole core while it waits for the client.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

} // namespace vroomtest
