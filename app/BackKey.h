#pragma once
#include "platform/core/Host.h"

namespace app {

// The desktop's back button: Escape presses the app's back button where it is shown,
// the way a phone's back key would.
class BackKey : public host::Module {
public:
    void EndFrame() override;
};

} // namespace app
