#include "content/Content.h"

#include "content/driving/DrivingContent.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellContent.h"
#include "platform/core/Host.h"

namespace content {

void Install(host::Host& host) {
    InstallSound(host);
    InstallParticles(host);
    InstallDriving(host);
    scenes::Install(host.scenes());
    // Last: its placeholder games fill only the numbers nobody has registered.
    InstallShell(host);
}

} // namespace content
