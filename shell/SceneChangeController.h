#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

// Draws one picture over the whole screen in every GUI pass.
class DrowGUI : public host::Component {
public:
    host::Texture texture;
    host::Color color = host::Color::white();

    void SetImage(host::Texture texture, host::Color color);
    void Clear() { texture.reset(); }
    host::Routine IEFade();
    void OnGui() override;
};

// A scene change behind a screenshot of the old camera: the next scene loads additively and
// waits; once `loadScene` is set the screen freezes on the screenshot, the new scene
// activates, the old one unloads and the picture fades out in 0.1 s.
class SceneChangeController {
public:
    // Set by the caller once its exit animation is over. Shared with the running change,
    // so the controller may be dropped after setting it.
    class Flag {
    public:
        Flag& operator=(bool v) {
            *value_ = v;
            return *this;
        }
        operator bool() const { return *value_; }
        std::shared_ptr<bool> shared() const { return value_; }

    private:
        std::shared_ptr<bool> value_ = std::make_shared<bool>(false);
    };

    Flag loadScene;
    std::shared_ptr<host::SceneOperation> asinc;
    int unloadScene = -1;

    void MakeSceenChangeFade(host::Camera* camera, int loadSceneIndex, host::Component* host,
                             const std::vector<std::string>& deactiveteGeneralTransforms);

private:
    static host::Texture MageScreenShot(const host::Camera& camera);
    static host::Routine IEMakeScreenChangeFade(host::Ref<DrowGUI> drower, std::shared_ptr<bool> loadScene,
                                                host::Ref<host::Camera> camera,
                                                std::shared_ptr<host::SceneOperation> asinc,
                                                int loadSceneIndex, int unloadScene,
                                                std::vector<std::string> roots);
    static host::Routine IESceneChange(host::Ref<DrowGUI> drower, int unloadScene);
};
