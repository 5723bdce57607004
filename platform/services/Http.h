#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct HttpRequest {
    std::string method; // "GET" or "POST"
    std::string url;
    std::string body; // POST: sent as is
    std::vector<std::pair<std::string, std::string>> headers;
    float timeoutSeconds = 0; // the whole exchange, connect included; 0: 10 s
};

enum class HttpOutcome {
    Unset,     // a local handler left it open: read from ok and status
    Done,      // a 2xx reply
    HttpError, // the server answered with another status
    TimedOut,
    Refused,  // nothing listens there
    TooLarge, // the reply passed the body cap and was dropped
    Failed,   // anything else: a reply cut off, a bad URL, a lost connection
};

struct HttpResult {
    bool ok = false; // the request completed with a 2xx status
    int status = 0;
    std::string error; // why it failed
    std::string text;  // the response body
    HttpOutcome outcome = HttpOutcome::Unset;
};

const char* OutcomeName(HttpOutcome outcome);

// The network over libcurl's multi interface. Nothing blocks: Poll moves every transfer as far
// as its sockets allow and reports the finished ones, so a frame never waits for the network.
// Only http and https are spoken, redirects are not followed, and loopback never goes through
// a proxy.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A reply body longer than this fails the request as TooLarge.
    std::size_t maxReplyBytes = std::size_t(1) << 20;

    // `done` runs inside a later Poll, never inside Send.
    void Send(const HttpRequest& request, std::function<void(const HttpResult&)> done);
    void Poll();
    std::size_t inFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace host
