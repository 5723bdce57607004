/*
 * Receives links from the system and stores them in parsed form. OnCreate registers one listener,
 * and both the launch link and links arriving later go through onDeepLinkActivated.
 */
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
    // A duplicate leaves before subscribing, so a link is handled once.
    if (Instance() && Instance().get() != this) {
        Destroy(object());
        return;
    }
    Instance() = *this;
    Ref<DeepLinkUtility> self(*this);
    System::Get().deepLinkActivated.Add(*this, [self](const std::string& url) {
        if (auto* d = self.get()) d->onDeepLinkActivated(url);
    });
    // A link that started the app is taken from launchUrl and handled like any later one.
    if (!System::Get().launchUrl.empty())
        onDeepLinkActivated(System::Get().launchUrl);
    else
        deeplinkURL = "[none]";
    object().KeepAcrossScenes();
}

void DeepLinkUtility::onDeepLinkActivated(const std::string& url) {
    deeplinkURL = url;
    // Replaces the whole map, so nothing from an earlier link remains.
    parameters = ParseQuery(url);
    auto snow = parameters.find("snow");
    if (snow != parameters.end() && (snow->second == "heavy" || snow->second == "normal")) {
        // Recognised; nothing acts on the snow level yet.
    }
}
