#pragma once
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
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
    ~Soup() override;

    host::Ref<host::Transform> cleanMask;
    host::Ref<host::ParticleSystem> paritcle; // on the tool's first child
    host::Ref<host::Transform> bubble;        // the template behind the pool's "Bubbles"
    host::Vector3 lastPosition;               // the last stroke sample
    host::Ref<host::Transform> durt;          // the car's dirt sprite
    host::Ref<DurtController> durtController;
    host::Sprite spriteMask; // the eraser picture (the base's `spriteMask` is the car's mask)
    std::vector<host::AudioClip> audioClip;
    host::Vector3 oldPosition; // finger point of the last rubbing-direction sample
    host::Vector3 dir;
    std::vector<FakeObject> bubblesTransfroms; // loose bubbles
    bool directionSoundSort = false;           // false: clip 0 next
    host::Ref<host::Collider> collider;        // the dirt sprite's; off while the sponge works
    host::Ref<host::Collider> polygon;         // the dirt layer's stamp area
    host::Ref<host::Transform> bubblesParent;

    void Hide() override;
    void ForceHide() override;
    void Show() override;
    void HowToPlayInit() override;
    void Start() override;
    void Update() override;

private:
    void FindDurt();
    host::Vector3 Finger();
    host::Routine StrokeStep(host::Vector3 position);
    void GetDirection();
    host::Transform* BubblesParent();
    void CreateFakeBubble(host::Vector3 point, host::Collider* area);
    host::Transform* CreateBubble(host::Vector3 point, host::Transform* parent);
    void ReturnLooseBubbles();
    void FadeDurt(host::Transform* sprite);
    host::Routine IEFadeDurt(host::Ref<host::Transform> sprite);
    std::vector<host::RoutineHandle> fades_; // stopped with the sponge: they touch it
};
