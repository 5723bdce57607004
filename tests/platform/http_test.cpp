/*
 * HTTP requests go through the host's remote services to a server run by the test, and each result
 * is checked for outcome, status, text and error. Answers are delivered while the host steps, so a
 * test must keep calling Step until its callback has run; RunUntil does this with a limit on the
 * wait. Exchange wraps that loop for one request at a time, while the last test sends many at once
 * and then ends the run with one still open.
 */
#include <optional>
#include <string>

#include "platform/services/Remote.h"
#include "platform/storage/Settings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LocalHttpServer.h"

using namespace host;
using vroomtest::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

class HttpTest : public vroomtest::HostTest {
protected:
    // The request goes out through the host; its answer comes in a later frame.
    std::optional<HttpResult> Exchange(const HttpRequest& request, double wallSeconds = 5) {
        std::optional<HttpResult> answer;
        RemoteServices::Get().Send(request, [&](const HttpResult& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside Send";
        server.RunUntil([&] { Step(); }, [&] { return answer.has_value(); }, wallSeconds);
        // Empty when the wait ran out before an answer came, so callers assert on it before they
        // read the result.
        return answer;
    }
    // The test framework builds a new fixture for each test, so each has its own server and its
    // counts of received requests start from zero.
    LocalHttpServer server;
};

TEST_F(HttpTest, EachRequestReportsItsOutcomeStatusAndText) {
    // A small cap, from the settings, keeps the big replies small.
    settings().SetInt("HttpMaxReplyBytes", 4096);
    // The cap is written before the restart, so the run that sends the requests begins with it
    // already in the settings.
    Restart();
    const std::string exact(4096, 'x'); // what the server streams
    // A status of 0 means that no reply had begun. Once the status line has arrived it is kept
    // even if the rest fails, so a reply that is cut off, too large or late still reports 200. An
    // error status such as 500 keeps its text. The cap is inclusive: 4096 bytes pass and 4097 do
    // not, whether the size is found while streaming or, as with the 2097152 bytes of the last
    // row, announced beforehand.
    struct Case {
        const char* name;
        Route route;
        float timeout;
        HttpOutcome outcome;
        int status;
        std::string text;
    } cases[] = {
        {"success", Route::Reply(200, R"({"a":1})"), 5, HttpOutcome::Done, 200, R"({"a":1})"},
        {"server error", Route::Reply(500, "oops"), 5, HttpOutcome::HttpError, 500, "oops"},
        {"no such path", Route::Reply(404, ""), 5, HttpOutcome::HttpError, 404, ""},
        {"no answer in time", Route::Silent(), 0.3f, HttpOutcome::TimedOut, 0, ""},
        {"slow but in time", Route::Slow("0123456789", 0.3), 5, HttpOutcome::Done, 200, "0123456789"},
        {"slow past the time-out", Route::Slow("0123456789", 2.0), 0.3f, HttpOutcome::TimedOut, 200, ""},
        {"cut off midway", Route::CutOff(std::string(1000, 'z')), 5, HttpOutcome::Failed, 200, ""},
        {"exactly the cap", Route::Stream(4096, false), 5, HttpOutcome::Done, 200, exact},
        {"over the cap, streamed", Route::Stream(4097, false), 5, HttpOutcome::TooLarge, 200, ""},
        {"over the cap, announced", Route::Stream(1 << 21, true), 5, HttpOutcome::TooLarge, 200, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case gives it a path of its own, such as /case/0 for the first, so no
        // case can be answered by the route of another.
        const std::string path = "/case/" + std::to_string(&c - cases);
        server.Serve(path, c.route);
        HttpRequest get;
        get.method = "GET";
        get.url = server.Url(path);
        get.timeoutSeconds = c.timeout;
        auto r = Exchange(get);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome, c.outcome) << OutcomeName(r->outcome) << ": " << r->error;
        EXPECT_EQ(r->ok, c.outcome == HttpOutcome::Done);
        EXPECT_EQ(r->status, c.status);
        // For a time-out the text is left unchecked, so the empty text in those rows is not a
        // promise that nothing was received.
        if (c.outcome != HttpOutcome::TimedOut) {
            EXPECT_EQ(r->text, c.text);
        }
        // An error text is present exactly when the request did not succeed, and that includes
        // complete replies with status 404 or 500.
        EXPECT_EQ(r->error.empty(), r->ok);
        EXPECT_FALSE(Logged(std::to_string(server.port()))); // the address is never logged
    }
    // Requests that timed out or were stopped at the cap must leave the count too, not just those
    // that finished.
    EXPECT_EQ(RemoteServices::Get().http().inFlight(), 0u);
}

TEST_F(HttpTest, APostCarriesItsBodyAndContentTypeAndAClosedPortIsRefused) {
    server.Serve("/api/v1/", Route::Reply(200, "{}"));
    HttpRequest post;
    post.method = "POST";
    post.url = server.Url("/api/v1/");
    // The newline and the control byte show that the body is sent unchanged. The space after \x01
    // ends the escape; without it the a of "and" would be read as another hex digit.
    post.body = "token with\nbytes \x01 and more";
    post.headers.emplace_back("Content-Type", "text/plain");
    auto r = Exchange(post);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Done);
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].method, "POST");
    EXPECT_EQ(server.received[0].body, post.body);
    // The server keeps header names in lower case, so the lookup does not use the spelling that
    // was sent.
    EXPECT_EQ(server.received[0].headers["content-type"], "text/plain");

    HttpRequest refused;
    refused.method = "GET";
    refused.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    r = Exchange(refused);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Refused);
    EXPECT_FALSE(r->ok);

    // Only the web is spoken: another scheme never reaches a file or a socket.
    HttpRequest file;
    file.method = "GET";
    file.url = "file:///etc/passwd";
    r = Exchange(file);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r->text.empty());
}

TEST_F(HttpTest, TwentyRequestsInFlightAllFinishAndAHostGoingAwayDropsItsOwn) {
    server.Serve("/slow", Route::Slow("abcdef", 0.2));
    int answered = 0;
    for (int i = 0; i < 20; ++i) {
        HttpRequest get;
        get.method = "GET";
        get.url = server.Url("/slow");
        // Adds 1 only for a successful reply with the whole text, so reaching 20 proves that each
        // request got its full answer.
        RemoteServices::Get().Send(get, [&](const HttpResult& r) { answered += r.ok && r.text == "abcdef"; });
    }
    // No Step has run since the first Send, so none can have been answered yet and the count is
    // exactly 20.
    EXPECT_EQ(RemoteServices::Get().http().inFlight(), 20u);
    EXPECT_TRUE(server.RunUntil([&] { Step(); }, [&] { return answered == 20; }));

    // Requests still waiting when the run ends never call back into a host that is gone.
    server.Serve("/never", Route::Silent());
    bool called = false;
    HttpRequest get;
    get.method = "GET";
    get.url = server.Url("/never");
    RemoteServices::Get().Send(get, [&](const HttpResult&) { called = true; });
    // The 20 slow requests plus this one make 21. Waiting until the server has it ensures that the
    // restart happens with the request truly open.
    server.RunUntil([&] { Step(); }, [&] { return server.received.size() == 21; });
    Restart();
    // These frames of the new run give a late answer the chance to call back, which would set the
    // flag.
    Step(2);
    EXPECT_FALSE(called);
}

} // namespace
