// The host's modules, made once with the host, never on first use. Their order is the order
// of every module hook in a frame (BeginFrame, the physics hooks, Render, EndFrame).
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/services/Analytics.h"
#include "platform/services/Remote.h"
#include "platform/services/System.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"

namespace host {

void Host::MakeModules() {
    // The app's modules come first: a window queues its events before input applies them.
    for (auto& make : options_.appModules)
        if (make)
            if (auto m = make()) modules_.push_back(std::move(m));
    // Input applies this frame's touches and keys before anyone reads them.
    modules_.push_back(std::make_unique<Input>());
    // The UI turns this frame's touches into pointer events, so it follows input.
    modules_.push_back(std::make_unique<UiSystem>());
    // OS services and remote replies then deliver what came due, seeing this frame's input.
    modules_.push_back(std::make_unique<System>());
    modules_.push_back(std::make_unique<RemoteServices>());
    modules_.push_back(std::make_unique<Services>());
    // Sound advances by the frame's real time, after anything above that started a sound.
    modules_.push_back(std::make_unique<Audio>());
    // Physics has only the physics-step hooks: the step itself, then contacts.
    modules_.push_back(std::make_unique<PhysicsWorld>());
    modules_.push_back(std::make_unique<Tweens>());
    // Particles move before the frame is drawn, so the picture shows where they are now.
    modules_.push_back(std::make_unique<Particles>());
    // Drawing comes last of all: it shows what everything before it did this frame.
    modules_.push_back(std::make_unique<Graphics>());
}

} // namespace host
