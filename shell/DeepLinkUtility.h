#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"

// The deep-link listener: one per run, kept across scenes. It keeps the last link and its
// query parameters; no parameter triggers anything yet.
class DeepLinkUtility : public host::Component {
public:
    static host::Ref<DeepLinkUtility>& Instance();
    std::string deeplinkURL = "[none]";
    std::map<std::string, std::string> parameters; // of the last link

    void OnCreate() override;
    void onDeepLinkActivated(const std::string& url);

    // The query of a link as key-value pairs: empty parameters are skipped, a parameter
    // without "=" has an empty value, the last of duplicate keys wins, a "#" fragment is cut.
    static std::map<std::string, std::string> ParseQuery(const std::string& url);
};
