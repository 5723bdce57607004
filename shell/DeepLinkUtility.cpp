#include "shell/DeepLinkUtility.h"

#include "platform/core/Host.h"

using namespace host;

Ref<DeepLinkUtility> DeepLinkUtility::Instance;

void DeepLinkUtility::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(object());
        return;
    }
    Instance = *this;
    object().KeepAcrossScenes();
}
