#pragma once
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "workshop/wash/WashTool.h"

class DurtController;

// One loose bubble, made where the sponge found no point of the car.
struct FakeObject {
    FakeObject(host::SpriteRenderer& spriteRenderer, host::Transform& transform);
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::Ref<host::Transform> transform;
    host::Ref<host::SceneObject> gameObject;
};

// The sponge: rubs the dirt off under the finger and lays foam and soap bubbles on the car.
// It makes the bubble pool that the station hands to the other tools.
class Soup : public Instrument {
public:
    Soup(host::Transform& instument, host::Transform& cleanMask, host::Transform& bubble,
         host::Component& mono, Action doneAction, host::Transform& car, host::Transform& icon,
         HowToPlay* howToPlay, std::vector<host::AudioClip> audioClip,
         GameSoundController* gameSoundController);

    void Hide() override;
    void ForceHide() override;
    void Show() override;
    void HowToPlayInit() override;
    void Start() override;
    void Update() override;
};
