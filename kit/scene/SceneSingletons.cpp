#include "kit/scene/SceneSingletons.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct MultiSceneParametersState {
    host::Ref<MultiSceneParameters> intance;
};
} // namespace

host::Ref<MultiSceneParameters>& MultiSceneParameters::intance() {
    return host::Host::Current().State<MultiSceneParametersState>().intance;
}
namespace {
// Lives as long as the host: a new run starts clean.
struct MultiMonoState {
    host::Ref<MultiMono> instance;
};
} // namespace

host::Ref<MultiMono>& MultiMono::instance() {
    return host::Host::Current().State<MultiMonoState>().instance;
}

void MultiSceneParameters::OnStart() {
    if (!intance()) {
        intance() = this;
        object().KeepAcrossScenes();
    } else if (intance().get() != this) {
        host::Destroy(static_cast<Component&>(*this));
    }
}

void MultiSceneParameters::AddParameter(const std::string& key, const std::string& value) {
    parameters[key] = value;
}

std::string MultiSceneParameters::GetParameter(const std::string& key) const {
    auto it = parameters.find(key);
    if (it != parameters.end()) return it->second;
    Log::Warning("MultiSceneParameters: no parameter \"" + key + "\"");
    return {};
}

void MultiSceneParameters::FadeIn(std::function<void()>) {}

void MultiSceneParameters::FadeOut() {}

void MultiSceneParameters::OnGui() {
    // Blended: an opaque black cover would hide the whole screen whatever fadeT says.
    if (!texture || fadeT <= 0) return;
    if (auto* g = Host::Current().GetModule<Graphics>())
        g->DrawTexture(Rect{0, 0, float(Screen::width()), float(Screen::height())}, texture,
                       Color(0, 0, 0, fadeT));
}

void MultiMono::OnStart() {
    if (!instance())
        instance() = this;
    else if (instance().get() != this)
        host::Destroy(static_cast<Component&>(*this));
}
