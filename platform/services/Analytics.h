#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Host.h"

namespace host {

// A duration in whole seconds.
struct TimeSpan {
    long long seconds = 0;
    bool operator==(const TimeSpan&) const = default;
};
// A local date and time (seconds since 1970, shown in local time).
struct DateTime {
    std::int64_t unixSeconds = 0;
    bool operator==(const DateTime&) const = default;
};

// A property value as the product analytics service takes it; monostate is "none".
using AnalyticsValue = std::variant<std::monostate, std::string, long long, bool, TimeSpan, DateTime>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

std::string ToText(const AnalyticsValue& value); // "True"/"False", decimal, hh:mm:ss, MM/dd/yyyy HH:mm:ss

// The product analytics service: events with ordered property maps, and user properties.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Initialize(const std::string& projectKey) = 0;
    virtual void SetSessionTracking(bool on) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperty(const std::string& name, const AnalyticsValue& value) = 0;
};

// One parameter of the hosted app platform's analytics: a number or a text.
struct PlatformParameter {
    std::string name;
    std::variant<double, std::string> value;
};

// The hosted app platform's analytics.
class PlatformAnalytics {
public:
    virtual ~PlatformAnalytics() = default;
    virtual void SetCollectionEnabled(bool on) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<PlatformParameter>& parameters) = 0;
};

// A JSON-lines file that is written when it can be: a failed write is logged once, never thrown.
class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}
    void Append(const nlohmann::json& line);

private:
    std::filesystem::path file_;
    bool reported_ = false;
};

// Appends every call as one JSON line to a log in the data folder.
class LocalProductAnalytics : public ProductAnalytics {
public:
    explicit LocalProductAnalytics(std::filesystem::path log);
    void Initialize(const std::string& projectKey) override;
    void SetSessionTracking(bool on) override;
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;
    void SetUserProperty(const std::string& name, const AnalyticsValue& value) override;

private:
    AnalyticsLog log_;
};

class LocalPlatformAnalytics : public PlatformAnalytics {
public:
    explicit LocalPlatformAnalytics(std::filesystem::path log);
    void SetCollectionEnabled(bool on) override;
    void LogEvent(const std::string& name, const std::vector<PlatformParameter>& parameters) override;

private:
    AnalyticsLog log_;
    bool enabled_ = true;
};

// Records what reached it, for tests; can be told to fail.
class RecordingProductAnalytics : public ProductAnalytics {
public:
    struct Event {
        std::string name;
        AnalyticsProperties properties;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, AnalyticsValue>> userProperties;
    std::vector<std::string> keys;
    bool sessionTracking = false;
    bool fail = false;
    void Initialize(const std::string& projectKey) override { keys.push_back(projectKey); }
    void SetSessionTracking(bool on) override { sessionTracking = on; }
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;
    void SetUserProperty(const std::string& name, const AnalyticsValue& value) override;
};

class RecordingPlatformAnalytics : public PlatformAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<PlatformParameter> parameters;
    };
    std::vector<Event> events;
    bool collection = true;
    bool fail = false;
    void SetCollectionEnabled(bool on) override { collection = on; }
    void LogEvent(const std::string& name, const std::vector<PlatformParameter>& parameters) override;
};

// The outside services of this host. Local implementations unless a test puts fakes in.
class Services : public Module {
public:
    static Services& Get();
    Services();

    ProductAnalytics& productAnalytics() { return *product_; }
    PlatformAnalytics& platformAnalytics() { return *platform_; }
    void SetProductAnalytics(std::unique_ptr<ProductAnalytics> p) { product_ = std::move(p); }
    void SetPlatformAnalytics(std::unique_ptr<PlatformAnalytics> p) { platform_ = std::move(p); }

private:
    std::unique_ptr<ProductAnalytics> product_;
    std::unique_ptr<PlatformAnalytics> platform_;
};

} // namespace host
