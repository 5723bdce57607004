/*
 * Swaps scenes behind a full-screen picture. MakeSceenChangeFade creates a cover object and starts
 * a held load; the cover's routine waits for the flag, takes the shot and lets the new scene
 * activate. When that load completes, the cover moves into the new scene, the old scene unloads,
 * and the picture fades.
 */
#include "shell/SceneChangeController.h"

#include "platform/core/Host.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "shell/GeneralTransformManager.h"

using namespace host;

void DrowGUI::SetImage(Texture t, Color c) {
    texture = std::move(t);
    // A colour of all zeros stands for no tint and becomes opaque white. IEMakeScreenChangeFade
    // passes exactly that.
    float sq = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    color = sq < 1e-10f ? Color(1, 1, 1, 1) : c;
}

void DrowGUI::OnGui() {
    if (!texture) return;
    // Drawing happens only where something draws frames (a window or a screenshot run).
    if (auto* g = Host::Current().GetModule<Graphics>())
        g->DrawTexture(Rect{0, 0, float(Screen::width()), float(Screen::height())}, texture, color);
}

Routine DrowGUI::IEFade() {
    Color start = color;
    Color final = start;
    final.a = 0;
    co_await NextFrame{};
    color = start;
    float fadeTime = 0;
    co_await NextFrame{};
    for (;;) {
        // At 0.02 s a frame this adds 0.2, so four blended frames follow before the fifth step
        // reaches 1 and ends the loop.
        fadeTime += 10 * Time::deltaTime();
        if (fadeTime >= 1) break;
        color = Color::Lerp(start, final, Mathf::Clamp01(fadeTime));
        co_await NextFrame{};
    }
    color = final;
}

Texture SceneChangeController::MageScreenShot(const Camera& camera) {
    return Graphics::RenderCamera(camera);
}

void SceneChangeController::MakeSceenChangeFade(Camera* camera, int loadSceneIndex, Component*,
                                                const std::vector<std::string>& deactiveteGeneralTransforms) {
    auto& cover = SceneObject::Create("FakeScreen");
    auto& drower = cover.AddComponent<DrowGUI>();
    auto& scenes = Host::Current().scenes();
    asinc = scenes.LoadAsync(loadSceneIndex, LoadMode::Additive);
    asinc->allowSceneActivation = false;
    // Read while the old scene is still active; the completion callback below makes the new one
    // active.
    unloadScene = scenes.ActiveNumber();
    // The routine runs on the cover, not on the caller, so it doesn't depend on the caller staying
    // alive. Its arguments are held by value because the caller's list of names may be gone after
    // the first wait.
    drower.StartRoutine(IEMakeScreenChangeFade(drower, loadScene.shared(), Ref<Camera>(camera), asinc,
                                               loadSceneIndex, unloadScene, deactiveteGeneralTransforms));
}

Routine SceneChangeController::IEMakeScreenChangeFade(Ref<DrowGUI> drower, std::shared_ptr<bool> loadScene,
                                                      Ref<Camera> camera,
                                                      std::shared_ptr<SceneOperation> asinc,
                                                      int loadSceneIndex, int unloadScene,
                                                      std::vector<std::string> roots) {
    while (!*loadScene)
        co_await NextFrame{};
    asinc->allowSceneActivation = true;
    // The shot must come before the camera is destroyed two lines down.
    Texture shot = camera ? MageScreenShot(*camera) : MakeTexture(Screen::width(), Screen::height());
    drower->SetImage(shot, Color(0, 0, 0, 0));
    if (camera) Destroy(*camera);
    SceneObject& cover = drower->object();
    // Takes the destroyed camera's place until the load completes.
    Ref<Camera> coverCamera(cover.AddComponent<Camera>());
    asinc->OnCompleted([drower, coverCamera, loadSceneIndex, unloadScene](SceneOperation& op) {
        if (!drower) return;
        if (auto* c = coverCamera.get()) Destroy(*c);
        auto& scenes = Host::Current().scenes();
        Scene* loaded = op.scene() ? op.scene() : scenes.Find(loadSceneIndex);
        if (loaded) {
            // The cover has to leave before IESceneChange unloads the old scene, or the picture
            // and its routines could go with it.
            scenes.MoveObjectToScene(drower->object(), *loaded);
            scenes.SetActive(*loaded);
        }
        drower->StartRoutine(IESceneChange(drower, unloadScene));
    });
    // Switched off only after the shot, so whatever the camera saw of these roots stays in the
    // picture.
    for (auto& name : roots)
        if (auto* registry = GeneralTransformManager::instance().get())
            registry->Deactivete(name, true, false, true);
}

Routine SceneChangeController::IESceneChange(Ref<DrowGUI> drower, int unloadScene) {
    co_await NextFrame{};
    auto op = Host::Current().scenes().UnloadAsync(unloadScene);
    // The fade starts only when the unload is done, so the picture covers the whole of it.
    while (!op->isDone())
        co_await NextFrame{};
    drower->StartRoutine(drower->IEFade());
}
