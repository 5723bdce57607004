/*
 * Runs HTTP requests over one libcurl multi handle that is made on first use. Send turns a request
 * into an easy handle plus a Transfer that holds its headers, growing body and callback; Poll
 * drives the sockets, turns each finished transfer into an HttpResult, frees its handles and then
 * runs the callbacks. No transfer moves between two Polls, so the owner has to keep calling Poll
 * for replies to arrive.
 */
#include "platform/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace host {

const char* OutcomeName(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Unset:
        return "unset";
    case HttpOutcome::Done:
        return "done";
    case HttpOutcome::HttpError:
        return "HTTP error";
    case HttpOutcome::TimedOut:
        return "timed out";
    case HttpOutcome::Refused:
        return "refused";
    case HttpOutcome::TooLarge:
        return "reply too large";
    case HttpOutcome::Failed:
        return "failed";
    }
    return "failed";
}

namespace {

// libcurl's global set-up is process-wide and must come before any handle; it is never undone
// while a later host may still need it.
void GlobalInit() {
    static const bool once = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)once;
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    std::function<void(const HttpResult&)> done;
};

// Gathers the reply body. The size is tested before the append, so the body never grows past the
// cap: with a cap of 1000 and 900 bytes held, a piece of 100 is taken and a piece of 101 ends the
// transfer.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.cap) {
        t.overCap = true;
        return 0; // curl ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

HttpResult Outcome(CURLcode code, Transfer& t) {
    HttpResult r;
    long status = 0;
    // The status stays 0 when no reply arrived. It is kept for failed transfers too, since a reply
    // can break off after its status line.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    // The generic text only: curl's detailed message names the host, which is configuration.
    if (code == CURLE_OK) {
        r.ok = status >= 200 && status < 300;
        r.outcome = r.ok ? HttpOutcome::Done : HttpOutcome::HttpError;
        if (!r.ok) r.error = "HTTP status " + std::to_string(status);
        // The body is handed over for error statuses as well; only a transfer that curl itself
        // failed leaves the text empty.
        r.text = std::move(t.body);
        return r;
    }
    // overCap comes first because a transfer stopped by OnData ends with curl's write error, which
    // would otherwise be reported as Failed.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
        r.outcome = HttpOutcome::TooLarge;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        r.outcome = HttpOutcome::TimedOut;
    else if (code == CURLE_COULDNT_CONNECT)
        r.outcome = HttpOutcome::Refused;
    else
        r.outcome = HttpOutcome::Failed;
    r.error =
        r.outcome == HttpOutcome::TooLarge ? "the reply is larger than the cap" : curl_easy_strerror(code);
    return r;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Requests that could not start report on the next Poll, like every other answer.
    std::vector<std::pair<std::function<void(const HttpResult&)>, HttpResult>> early;

    // The easy handle must leave the multi handle before it is cleaned up, and the header list
    // goes last because curl uses it without copying. The null easy pointer marks the transfer as
    // finished for the sweep in Poll.
    void Release(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// Transfers still running are dropped without their callbacks being called.
HttpClient::~HttpClient() {
    for (auto& t : impl_->transfers)
        impl_->Release(*t);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::size_t HttpClient::inFlight() const {
    return impl_->transfers.size();
}

void HttpClient::Send(const HttpRequest& request, std::function<void(const HttpResult&)> done) {
    auto fail = [&](const char* why) {
        HttpResult r;
        r.outcome = HttpOutcome::Failed;
        r.error = why;
        impl_->early.emplace_back(std::move(done), std::move(r));
    };
    if (request.method != "GET" && request.method != "POST") return fail("unsupported method");
    // The multi handle comes with the first request: most runs never send one.
    if (!impl_->multi) {
        GlobalInit();
        impl_->multi = curl_multi_init();
        if (!impl_->multi) return fail("no HTTP client");
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return fail("no HTTP client");
    // The cap is copied here, so a later change of maxReplyBytes affects later requests only.
    t->cap = maxReplyBytes;
    t->done = std::move(done);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    const float seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0f;
    // Rounded up and kept at 1 ms or more, because curl takes 0 as no time limit: 0.0004 s becomes
    // 1 ms and 2.5 s becomes 2500 ms. The upper bound is one hour.
    const long timeoutMs = long(std::clamp(std::ceil(seconds * 1000.0f), 1.0f, 3600000.0f));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    // This stops a reply whose announced length is too large before its body is read; OnData
    // catches those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (request.method == "POST") {
        // The size must be set before the body: curl copies that many bytes, and without it would
        // stop at the first zero byte. After the copy the request need not outlive Send.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    for (auto& [name, value] : request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // A small body goes at once; no round trip for "100-continue".
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // Lets Poll find the Transfer from curl's message. The pointer stays valid when the vector
    // grows, since the vector holds unique_ptrs.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        impl_->Release(*t);
        t->done = nullptr;
        return fail("the request could not start");
    }
    impl_->transfers.push_back(std::move(t));
}

void HttpClient::Poll() {
    // Answers are collected first and run after: a callback may send the next request.
    std::vector<std::pair<std::function<void(const HttpResult&)>, HttpResult>> finished =
        std::move(impl_->early);
    impl_->early.clear();
    if (impl_->multi && !impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            // The result and status must be read before Release, which ends the life of both the
            // message and the easy handle.
            finished.emplace_back(std::move(t->done), Outcome(msg->data.result, *t));
            impl_->Release(*t);
        }
        // Finished transfers leave the list before any callback runs, so inFlight no longer counts
        // them there.
        std::erase_if(impl_->transfers,
                      [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
    }
    for (auto& [done, result] : finished)
        if (done) done(result);
}

} // namespace host
