#include "platform/services/System.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace host {

System& System::Get() {
    return Host::Current().RequireModule<System>();
}

void System::OpenURL(const std::string& url) {
    opened_.push_back(url);
    Log::Info("open URL: " + url);
}

std::string System::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> table[] = {{"nl", "dut"},  {"fr", "fre"}, {"de", "ger"},
                                                                {"it", "ital"}, {"ja", "jap"}, {"ko", "kor"},
                                                                {"ru", "rus"},  {"es", "spa"}, {"tr", "tur"}};
    std::string two = locale.substr(0, 2);
    for (auto& [iso, code] : table)
        if (two == iso) return code;
    return "";
}

float System::ScreenDiagonal() {
    float dpi = Screen::dpi();
    if (dpi <= 0) return 0;
    float w = float(Screen::width()) / dpi, h = float(Screen::height()) / dpi;
    return std::sqrt(w * w + h * h);
}

void System::RequestReviewFlow(std::function<void(const ReviewInfo&)> done) {
    due_.push_back([done] {
        if (done) done(ReviewInfo{true});
    });
}

void System::LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) {
    ++reviewsLaunched;
    Log::Info("store review flow shown");
    due_.push_back([done] {
        if (done) done();
    });
}

void System::RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) {
    UpdateInfo info = scriptedUpdate;
    due_.push_back([done, info] {
        if (done) done(info);
    });
}

void System::StartImmediateUpdate(const UpdateInfo&, std::function<void(bool)> done) {
    ++updatesStarted;
    Log::Info("store update flow started");
    due_.push_back([done] {
        if (done) done(true);
    });
}

void System::BeginFrame() {
    auto batch = std::move(due_);
    due_.clear();
    for (auto& f : batch)
        f();
}

} // namespace host
