#include "platform/services/Analytics.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace host {

std::string ToText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(TimeSpan t) const {
            long long s = t.seconds < 0 ? -t.seconds : t.seconds;
            char buf[48];
            long long days = s / 86400;
            if (days > 0)
                std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", t.seconds < 0 ? "-" : "", days,
                              (s / 3600) % 24, (s / 60) % 60, s % 60);
            else
                std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", t.seconds < 0 ? "-" : "", s / 3600,
                              (s / 60) % 60, s % 60);
            return buf;
        }
        std::string operator()(DateTime d) const {
            std::time_t tt = std::time_t(d.unixSeconds);
            std::tm tm{};
            localtime_r(&tt, &tm);
            char buf[32];
            std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
            return buf;
        }
    };
    return std::visit(Visitor{}, value);
}

namespace {
Json ToJson(const AnalyticsValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (auto* i = std::get_if<long long>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return ToText(v);
}
} // namespace

// Best effort: analytics must never take the game down. A sink that cannot write says so once
// and drops its events; it tries again with each one, so a folder that comes back is used.
void AnalyticsLog::Append(const Json& line) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app);
    if (out) out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (out) return;
    if (!reported_)
        Log::Error("analytics: cannot write " + file_.string() + "; events are dropped from now on");
    reported_ = true;
}

LocalProductAnalytics::LocalProductAnalytics(std::filesystem::path log) : log_(std::move(log)) {}

// The project key is a secret: only whether one was given is logged.
void LocalProductAnalytics::Initialize(const std::string& projectKey) {
    log_.Append(Json{{"sink", "product"}, {"initialize", !projectKey.empty()}});
}
void LocalProductAnalytics::SetSessionTracking(bool on) {
    log_.Append(Json{{"sink", "product"}, {"sessionTracking", on}});
}
void LocalProductAnalytics::LogEvent(const std::string& name, const AnalyticsProperties& properties) {
    Json props = Json::object();
    for (auto& [k, v] : properties)
        props[k] = ToJson(v);
    log_.Append(Json{{"sink", "product"}, {"event", name}, {"properties", props}});
}
void LocalProductAnalytics::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    log_.Append(Json{{"sink", "product"}, {"userProperty", name}, {"value", ToJson(value)}});
}

LocalPlatformAnalytics::LocalPlatformAnalytics(std::filesystem::path log) : log_(std::move(log)) {}
void LocalPlatformAnalytics::SetCollectionEnabled(bool on) {
    enabled_ = on;
}
void LocalPlatformAnalytics::LogEvent(const std::string& name,
                                      const std::vector<PlatformParameter>& parameters) {
    if (!enabled_) return;
    Json params = Json::object();
    for (auto& p : parameters) {
        if (auto* d = std::get_if<double>(&p.value))
            params[p.name] = *d;
        else
            params[p.name] = std::get<std::string>(p.value);
    }
    log_.Append(Json{{"sink", "platform"}, {"event", name}, {"parameters", params}});
}

void RecordingProductAnalytics::LogEvent(const std::string& name, const AnalyticsProperties& properties) {
    if (fail) throw std::runtime_error("product analytics unavailable");
    events.push_back({name, properties});
}
void RecordingProductAnalytics::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    if (fail) throw std::runtime_error("product analytics unavailable");
    userProperties.emplace_back(name, value);
}
void RecordingPlatformAnalytics::LogEvent(const std::string& name,
                                          const std::vector<PlatformParameter>& parameters) {
    if (fail) throw std::runtime_error("platform analytics unavailable");
    events.push_back({name, parameters});
}

Services::Services() {
    auto log = Host::Current().dataDir() / "analytics.jsonl";
    product_ = std::make_unique<LocalProductAnalytics>(log);
    platform_ = std::make_unique<LocalPlatformAnalytics>(log);
}

Services& Services::Get() {
    return Host::Current().RequireModule<Services>();
}

} // namespace host
