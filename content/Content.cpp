#include "content/Content.h"

#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Host.h"

namespace content {

void Install(host::Host& host) {
    InstallSound(host);
    InstallParticles(host);
    scenes::Install(host.scenes());
}

} // namespace content
