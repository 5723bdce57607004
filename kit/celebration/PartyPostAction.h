#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

class PostActionItem;

// One look of a party item: the whole sprite, the burst sprite and a fixed tilt (0: none).
struct ActionSprite {
    host::Sprite postSprite;
    host::Sprite startSprite;
    float rot = 0;
};

// The party: sends balloon-like items up from below the screen, every `interval` seconds
// while `simulate` is set; with `loadMenu` it preloads the scene of the last "SceneType"
// marker and lets it open after 10 s.
class PartyPostAction : public host::Component {
public:
    static int& indownFromStart(); // items touched since the party started

    // --- authored -----------------------------------------------------------------------
    host::Ref<PostActionItem> PostActionItemPrefab;
    host::Ref<host::SceneObject> partclePrefab;
    host::Ref<host::SceneObject> pospicking;
    std::vector<ActionSprite> actionSprite;
    host::Sprite postSprite;
    host::Sprite startSprite;
    float interval = 0.1f;
    float rand = 0;
    bool randomize = false;
    bool rotating = false;
    int sortingLayer = 50;
    float size = 1;
    bool loadMenu = false;
    bool simulate = false;
    bool sortShadow = true;

    // --- state --------------------------------------------------------------------------
    float startPos = 0, endPos = 0, buttomPos = 0, topPos = 0;
    float t = 0;
    float loadSceneTime = 0;
    std::shared_ptr<host::SceneOperation> async;
    host::Ref<host::SpriteRenderer> shadow;

    void OnStart() override;
    void OnFrame() override;

private:
    void PreloadMenu();
    void MakeItem();
};

// One party item: rises until it bursts by itself (after about 2 s, until two items were
// touched) or when touched, and removes itself near the top or after its burst.
class PostActionItem : public host::Component {
public:
    host::Ref<host::SceneObject> partclePrefab;
    host::Sprite postSprite;
    host::Sprite startSprite;
    host::Ref<host::SceneObject> posPicking;
    int sorting = 50;
    float size = 1;
    float bakePoint = 0;

    host::Ref<host::SpriteRenderer> m_spriteRenderer;
    bool exploded = false;
    float exploadTime = 2;
    float time = 0;

    void OnStart() override;
    void OnFrame() override;

private:
    void Explode();
};
