/*
 * Stands in for the operating system and the store: it records and logs what it is asked, works
 * out the language from the environment and computes the screen size. The store flows queue their
 * answers in due_, and BeginFrame delivers them, so no callback runs inside the call that asked
 * for it.
 */
#include "platform/services/System.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// For "ru_RU.UTF-8" the cut falls at the underscore, leaving "ru" and giving "rus". A name without
// separators is compared whole, and case matters.
std::string System::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> table[] = {{"nl", "dut"},  {"fr", "fre"}, {"de", "ger"},
                                                                {"it", "ital"}, {"ja", "jap"}, {"ko", "kor"},
                                                                {"ru", "rus"},  {"es", "spa"}, {"tr", "tur"}};
    // language[_territory][.codeset][@modifier]: only the language part counts, so "kok_IN"
    // (Konkani) is not Korean.
    std::string language = locale.substr(0, locale.find_first_of("_.@"));
    for (auto& [iso, code] : table)
        if (language == iso) return code;
    return "";
}

namespace {

// An unset locale counts as "C", as does "C.UTF-8"; for these MessagesLocale ignores LANGUAGE.
bool IsCLocale(const std::string& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

} // namespace

std::string System::MessagesLocale(const EnvironmentLookup& env) {
    auto get = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : nullptr;
        return v ? v : "";
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = get(name); !locale.empty()) break;
    if (!IsCLocale(locale)) {
        // A list such as "ja:en"; empty entries are skipped.
        std::string languages = get("LANGUAGE");
        // With LANGUAGE ":de:fr" the first entry is empty, so start moves to 1 and "de" is
        // returned. A list of colons alone falls through to the locale.
        for (std::size_t start = 0; start < languages.size();) {
            std::size_t end = std::min(languages.find(':', start), languages.size());
            if (end > start) return languages.substr(start, end - start);
            start = end + 1;
        }
    }
    return locale;
}

std::string System::EnvironmentLanguage() {
    return LanguageFromLocale(MessagesLocale([](const char* name) { return std::getenv(name); }));
}

float System::ScreenDiagonal() {
    float dpi = Screen::dpi();
    // Also avoids a division by zero. At 96 dpi, 1920 by 1080 pixels are 20 by 11.25 inches, a
    // diagonal of about 22.9.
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
    // Counted at the call, before the answer is delivered.
    ++reviewsLaunched;
    Log::Info("store review flow shown");
    due_.push_back([done] {
        if (done) done();
    });
}

void System::RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) {
    // Copied now, so a later change of scriptedUpdate does not alter an answer already queued.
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
    // Moved out first, so a step requested from a callback is answered on the next frame and does
    // not disturb this loop.
    auto batch = std::move(due_);
    due_.clear();
    for (auto& f : batch)
        f();
}

} // namespace host
