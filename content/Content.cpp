#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "platform/core/Host.h"

namespace content {

void Install(host::Host& host) { scenes::Install(host.scenes()); }

} // namespace content
