#pragma once
#include <string>
#include <vector>

#include "kit/hosts/EmptyMono.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "workshop/Durt.h"
#include "workshop/TextureJobHelper.h"

class DurtController;

// The dirt layer of a car body: a transparent picture just above the body into which dirt
// stamps are revealed while the car drives and out of which the sponge erases them.
class DrirtControllerBase : public host::Component {
public:
    TextureJobHelper textureJob;
    host::Ref<host::Collider> polygon; // where stamps land
    host::Ref<host::Transform> durtParent;
    Vector2Int textureSize;
    host::Texture dirtTexture;
    host::Ref<host::SpriteRenderer> durtSpriteRenderer;
    host::Ref<host::SpriteRenderer> durtSpriteRendererPrefab; // carries a Durt and a box collider
    bool getDurt = false;                                     // the car is getting dirty
    host::Ref<host::SpriteMask> mask;
    int bodySort = 0;
    ::Durt* Durt = nullptr; // the count of the dirt sprite
    host::Ref<host::Transform> stikerParent;
    host::Ref<EmptyMono> emptyMono;
    float t = 0;
    bool parent = true; // only a parent layer runs the stamp timer
    std::vector<host::Ref<DurtController>> connectedControllers;
    float decalAddingTime = 5;

    host::Color textureDefoultColor() const { return host::Color::clear(); }

    // Builds the layer once; a parent layer also runs it on its connected layers.
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    virtual void AddDirt(host::Vector3 point) = 0;
    virtual bool CanAdd() const { return getDurt; }

    host::Vector3 PointInArea(host::Collider* collider, host::Vector3 defoult);
    // Erases dirt under a brush picture; `position` is in the dirt sprite's local space.
    void ClearTexture(host::Renderer* renderer, host::Vector3 position, const host::Texture& brush,
                      ::Durt* durt);

    // The dirt texture and sprite exist.
    bool built() const { return dirtTexture && durtSpriteRenderer; }
    int uploads() const { return uploads_; }

protected:
    virtual void OnInit() = 0;
    // The start routine that builds the dirt sprite; run it on `host`.
    host::Routine DirtStart(EmptyMono* host);
    void StampStep();
    void Upload();

private:
    // Resets on copy, so a copied layer builds its own texture.
    struct OnceFlag {
        bool on = false;
        OnceFlag() = default;
        OnceFlag(const OnceFlag&) {}
        OnceFlag& operator=(const OnceFlag&) { return *this; }
    };
    OnceFlag created_;
    int uploads_ = 0;
};

// A dirt layer whose stamps reveal a reference picture of the body's fully dirty look.
class DurtController : public DrirtControllerBase {
public:
    std::vector<host::Sprite> sprites; // stamp shapes; only the first is used
    host::Ref<host::SpriteRenderer> stikerRendererPrefab;
    host::Texture stickerTexture;
    std::string referenceSpriteName;
    host::Texture reference;
    std::vector<host::Color32> durtRowData;
    Vector2Int text;
    std::vector<host::Color32> referencePixels;

    void AddDirt(host::Vector3 point) override { CreateDirt(point); }
    bool CanAdd() const override { return reference && built() && getDurt; }
    // Ready to take a stamp along with its parent layer, whatever its own getDurt.
    bool ReadyForStamp() const { return reference && built(); }

    void Clear();
    void ResetDurtTexture();
    // Shows the layer and makes its sprite opaque white again.
    void InitTexture();
    void CreateDirt(host::Vector3 point);
    void AddTexture(const host::Texture& stamp, host::Vector3 position);
    void ClearStikers();
    host::Vector3 GetPoint();

protected:
    void OnInit() override;

private:
    friend class DrirtControllerBase;
    host::Routine LoadReference();
    host::Routine IEAddTexture(host::Texture stamp, float x, float y);
    void TakeReference(const host::Texture& tex);
};

// A dirt layer sized from the body sprite; it never adds dirt.
class RuntimeDurtController : public DrirtControllerBase {
public:
    host::Ref<host::SpriteRenderer> body;
    std::vector<host::Sprite> sprites;
    float t = 0;

    void AddDirt(host::Vector3) override {}

protected:
    void OnInit() override;
};
