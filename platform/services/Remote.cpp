/*
 * Answers the app's requests for HTTP, settings, dependency status and remote configuration, and
 * delivers the answers from BeginFrame. Local answers wait in due_, while real requests wait in
 * the HTTP client. Configuration passes through three stages: a source (the local file or the URL,
 * with its cache), then fetched_, then active_. GetValue reads only the last, so new values show
 * after a successful Fetch followed by Activate.
 */
#include "platform/services/Remote.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"

namespace host {

RemoteServices& RemoteServices::Get() {
    return Host::Current().RequireModule<RemoteServices>();
}

namespace {
// A configuration is a few values; anything much bigger is not one.
constexpr std::uintmax_t kMaxRemoteConfigBytes = 1 << 20;

// The file's text, or nothing (logged) unless it is a regular file of a sane size: a FIFO
// would block the start and a link to a device would read without end.
std::optional<std::string> ReadRemoteConfig(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // A missing file is a normal case and stays silent. It is tested before ec, which may be set
    // for it as well.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        Log::Warning(file.filename().string() + " is not a regular file; ignored");
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxRemoteConfigBytes) {
        Log::Warning(file.filename().string() + " is larger than " + std::to_string(kMaxRemoteConfigBytes) +
                     " bytes; ignored");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the measured size is asked for, to notice growth: for a file measured at
    // 10 bytes, reading 11 means it grew and the text is refused. The size check above bounds this
    // buffer.
    std::string text(std::size_t(size) + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > size) {
        Log::Warning(file.filename().string() + " changed while read; ignored");
        return std::nullopt;
    }
    return text;
}

// A configuration is a JSON object; its values are read as text.
std::optional<std::map<std::string, std::string>> ConfigValues(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    // Strings are taken as they are because dump would put quotes around them; 5 becomes "5" and
    // true becomes "true".
    for (auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

// The last reply of the configuration URL and when it came, so a start within the cache
// expiry does not ask again.
constexpr const char* kConfigCache = "remote_config_cache.json";

struct ConfigCache {
    std::string url; // a reply of another address is no answer for this one
    std::int64_t fetchedAt = 0;
    std::map<std::string, std::string> values;
};

// Gives nothing when a field is missing or of the wrong type, and FetchUrl then asks the server.
// The object test must come first, as indexing another kind of JSON value by name throws.
std::optional<ConfigCache> ReadConfigCache(const std::filesystem::path& file) {
    auto text = ReadRemoteConfig(file);
    if (!text) return std::nullopt;
    auto json = ParseJson(*text);
    if (!json || !json->is_object() || !(*json)["fetchedAt"].is_number_integer() ||
        !(*json)["url"].is_string())
        return std::nullopt;
    auto values = ConfigValues((*json)["values"]);
    if (!values) return std::nullopt;
    return ConfigCache{(*json)["url"].get<std::string>(), (*json)["fetchedAt"].get<std::int64_t>(),
                       std::move(*values)};
}

// The text goes to a temporary name first, so a stop halfway through writing leaves the old cache
// in place. The inner block closes the stream before the rename. A failure is only logged, since
// the fetched values are usable without a cache.
void WriteConfigCache(const std::filesystem::path& file, const ConfigCache& cache) {
    Json j{{"url", cache.url}, {"fetchedAt", cache.fetchedAt}, {"values", cache.values}};
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump();
        if (!out) {
            Log::Warning(std::string(kConfigCache) + " could not be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) Log::Warning(std::string(kConfigCache) + " could not be written");
}
} // namespace

RemoteServices::RemoteServices() {
    // Without a host there is no data folder to read, so sourceAvailable stays false.
    if (!Host::Exists()) return;
    auto text = ReadRemoteConfig(Host::Current().dataDir() / "remote_config.json");
    if (!text) return;
    auto json = ParseJson(*text);
    auto values = json ? ConfigValues(*json) : std::nullopt;
    if (!values) {
        Log::Warning("remote_config.json is not a JSON object; ignored");
        return;
    }
    serverValues = std::move(*values);
    sourceAvailable = true;
}

std::string RemoteServices::Setting(const std::string& key) const {
    // An entry for this run wins even when it is empty, so an empty "RemoteConfigUrl" here turns a
    // stored URL off.
    if (auto it = settingsForThisRun.find(key); it != settingsForThisRun.end()) return it->second;
    auto& s = Host::Current().settings();
    // The integer reading is passed as the default text for a key that is not stored as a string.
    // HasKey comes first so that an unset key gives an empty text rather than a number.
    return s.HasKey(key) ? s.GetString(key, std::to_string(s.GetInt(key))) : std::string();
}

// The whole text must be a number that fits an int: "30" gives 30, while "30s", " 30" and an
// overflowing value give 0. Send takes 0 as unset and uses its own default.
int RemoteServices::SettingInt(const std::string& key) const {
    const std::string text = Setting(key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void RemoteServices::Send(const HttpRequest& request, std::function<void(const HttpResult&)> done) {
    // Recorded as the caller gave it, before a default time-out is filled in.
    sentRequests.push_back(request);
    if (!httpHandler) {
        HttpRequest r = request;
        if (r.timeoutSeconds <= 0) {
            const int seconds = SettingInt("HttpTimeoutSeconds");
            r.timeoutSeconds = seconds > 0 ? float(seconds) : 10.0f;
        }
        const int cap = SettingInt("HttpMaxReplyBytes");
        // Both settings are read again for each request, so a change applies from the next one on.
        http_.maxReplyBytes = cap > 0 ? std::size_t(cap) : std::size_t(1) << 20;
        http_.Send(r, std::move(done));
        return;
    }
    // The handler runs at once, inside Send; only its answer waits for BeginFrame.
    HttpResult result = httpHandler(request);
    // A handler may leave the outcome open: ok gives Done, a status such as 404 without ok gives
    // HttpError, and status 0 gives Failed.
    if (result.outcome == HttpOutcome::Unset)
        result.outcome = result.ok       ? HttpOutcome::Done
                         : result.status ? HttpOutcome::HttpError
                                         : HttpOutcome::Failed;
    due_.push_back([done, result] {
        if (done) done(result);
    });
}

void RemoteServices::CheckDependencies(std::function<void(int)> done) {
    int status = dependencyStatus;
    due_.push_back([done, status] {
        if (done) done(status);
    });
}

void RemoteServices::Activate(std::function<void(bool)> done) {
    // The failure switch is read now but the fetched set only when the queue runs. An Activate
    // queued right after a Fetch from the local file therefore sees its values, while a URL fetch
    // has to report back first. With nothing fetched yet, active_ stays as it is and the answer is
    // still true.
    bool ok = !activateFails;
    due_.push_back([this, done, ok] {
        if (ok && hasFetched_) active_ = fetched_;
        if (done) done(ok);
    });
}

void RemoteServices::Fetch(float cacheExpiryHours, std::function<void(bool)> done) {
    // A forced failure skips the URL and takes the local path below, where ok is then false.
    if (std::string url = Setting("RemoteConfigUrl"); !url.empty() && !fetchFails) {
        FetchUrl(url, cacheExpiryHours, std::move(done));
        return;
    }
    bool ok = !fetchFails && sourceAvailable;
    due_.push_back([this, done, ok] {
        if (ok) {
            ++fetchCount;
            fetched_ = serverValues;
            hasFetched_ = true;
        }
        if (done) done(ok);
    });
}

void RemoteServices::FetchUrl(const std::string& url, float cacheExpiryHours,
                              std::function<void(bool)> done) {
    const auto cacheFile = Host::Current().dataDir() / kConfigCache;
    const std::int64_t now = Time::UnixNow();
    auto finish = [this, done](std::map<std::string, std::string> values) {
        ++fetchCount;
        fetched_ = std::move(values);
        hasFetched_ = true;
        if (done) done(true);
    };
    if (auto cache = ReadConfigCache(cacheFile)) {
        const double age = double(now - cache->fetchedAt);
        // With an expiry of 12 hours, a reply 43199 s old is reused and one 43200 s old is not; an
        // expiry of 0 always asks the server. A negative age, after the clock was set back, does
        // not count as fresh.
        if (cache->url == url && age >= 0 && age < double(cacheExpiryHours) * 3600.0) {
            due_.push_back([finish, values = std::move(cache->values)] { finish(values); });
            return;
        }
    }
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    // The URL is configuration: log lines name the outcome only.
    Send(request, [finish, done, cacheFile, now, url](const HttpResult& r) {
        std::optional<std::map<std::string, std::string>> values;
        if (r.ok) {
            auto json = ParseJson(r.text);
            values = json ? ConfigValues(*json) : std::nullopt;
            if (!values) Log::Warning("remote configuration: the reply is not a JSON object");
        } else {
            Log::Warning(std::string("remote configuration: ") + OutcomeName(r.outcome) +
                         (r.status ? " (" + std::to_string(r.status) + ")" : std::string()));
        }
        if (!values) {
            // A failed fetch leaves fetched_ untouched and does not fall back on an expired cache.
            if (done) done(false);
            return;
        }
        // Written before finish, which moves the values away. The stamp is the time of the
        // request, so the age counts from there.
        WriteConfigCache(cacheFile, ConfigCache{url, now, *values});
        finish(std::move(*values));
    });
}

std::string RemoteServices::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

void RemoteServices::BeginFrame() {
    http_.Poll();
    // The queue is moved out first because a callback may add to it; what it adds runs on the next
    // frame. Work queued by HTTP callbacks in the Poll above still runs in this call.
    auto due = std::move(due_);
    due_.clear();
    for (auto& f : due)
        f();
}

} // namespace host
