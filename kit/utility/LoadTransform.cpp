/*
 * Waits a second, loads the template over several frames, puts a copy where the placeholder stands
 * and passes it to the listeners.
 */
#include "kit/utility/LoadTransform.h"

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

using namespace host;

void LoadTransform::OnStart() {
    StartRoutine(Loading());
}

Routine LoadTransform::Loading() {
    co_await WaitSeconds{1};
    auto request = Host::Current().assets().LoadTemplateAsync(loadUrl);
    while (!request->isDone())
        co_await NextFrame{};
    if (SceneObject* tpl = request->asset()) {
        SceneObject& copy = Instantiate(*tpl);
        copy.transform().SetPosition(transform().position());
        copy.transform().SetRotation(transform().rotation());
        copy.transform().SetParent(transform().parent(), true);
        // Local scale is relative to the parent, so it is set once the new parent is in place.
        copy.transform().SetLocalScale(transform().localScale());
        for (auto& l : loadin) {
            if (!l) continue;
            // The list holds plain components, so the interface is checked here; a wrong one is
            // logged and the others are still served.
            if (auto* listener = dynamic_cast<ILoadin*>(l.get()))
                listener->SetObjects(copy, 0);
            else
                Log::Error("LoadTransform: listener '" + l->object().name + "' cannot take loaded objects");
        }
    } else {
        Log::Error("LoadTransform: nothing to load at '" + loadUrl + "'");
    }
    co_await WaitSeconds{0.1f};
    // Reached after a failed load too.
    Destroy(object());
}
