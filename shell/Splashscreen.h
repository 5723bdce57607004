#pragma once
#include <memory>

#include "kit/sound/AudioController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

// The splash scene's controller: starts the once-per-launch services, preloads the main menu
// with its activation held while the splash animation plays, and hands over when it ends.
class Splashscreen : public host::Component {
public:
    std::shared_ptr<host::SceneOperation> _asyncOperation;
    host::Ref<host::AudioSource> audioSource;
    host::Ref<AudioController> audioController;
    bool willOpenGift = false;
    host::Ref<host::SceneObject> giftScene;
    host::Ref<host::SpriteRenderer> background;
    host::Ref<host::Camera> camera;

    void OnAnimationComplete();

    void OnCreate() override;
    void OnStart() override;

private:
    void AnalyticsBase();
    void Loading();
    void ScaleBackgound();
    void PlayClip(int index);
    host::Routine WaitForRemote();
};

// Relays the splash animation's end.
class SplashAnimation : public host::Component {
public:
    host::Event<> onAnimationComplete; // authored
    void OnAnimationComplete() { onAnimationComplete.Raise(); }
};
