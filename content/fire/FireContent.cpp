#include "content/fire/FireContent.h"

#include "platform/core/Host.h"

namespace content {

void InstallFire(host::Host&) {}

} // namespace content
