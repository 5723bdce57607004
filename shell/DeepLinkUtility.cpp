#include "shell/DeepLinkUtility.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct DeepLinkUtilityState {
    host::Ref<DeepLinkUtility> Instance;
};
} // namespace

host::Ref<DeepLinkUtility>& DeepLinkUtility::Instance() {
    return host::Host::Current().State<DeepLinkUtilityState>().Instance;
}

void DeepLinkUtility::OnCreate() {
    if (Instance() && Instance().get() != this) {
        Destroy(object());
        return;
    }
    Instance() = *this;
    Ref<DeepLinkUtility> self(*this);
    System::Get().deepLinkActivated.Add(*this, [self](const std::string& url) {
        if (auto* d = self.get()) d->onDeepLinkActivated(url);
    });
    if (!System::Get().launchUrl.empty())
        onDeepLinkActivated(System::Get().launchUrl);
    else
        deeplinkURL = "[none]";
    object().KeepAcrossScenes();
}

std::map<std::string, std::string> DeepLinkUtility::ParseQuery(const std::string& url) {
    std::map<std::string, std::string> out;
    auto q = url.find('?');
    if (q == std::string::npos) return out;
    std::string query = url.substr(q + 1);
    if (auto h = query.find('#'); h != std::string::npos) query.resize(h);
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(start, end - start);
        if (!part.empty()) {
            auto eq = part.find('=');
            if (eq == std::string::npos)
                out[part] = "";
            else
                out[part.substr(0, eq)] = part.substr(eq + 1);
        }
        start = end + 1;
    }
    return out;
}

void DeepLinkUtility::onDeepLinkActivated(const std::string& url) {
    deeplinkURL = url;
    parameters = ParseQuery(url);
    auto snow = parameters.find("snow");
    if (snow != parameters.end() && (snow->second == "heavy" || snow->second == "normal")) {
        // Recognised; nothing acts on the snow level yet.
    }
}
