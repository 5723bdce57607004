#pragma once
#include <string>

#include "platform/core/Component.h"

// The deep-link listener: one per process, kept across scenes. Links are not acted on here.
class DeepLinkUtility : public host::Component {
public:
    static host::Ref<DeepLinkUtility> Instance;
    std::string deeplinkURL = "[none]";

    void OnCreate() override;
};
