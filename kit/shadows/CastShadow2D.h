#pragma once
#include "driving/car/CarInterfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A soft drop shadow on the ground below a sprite, placed at the point a ground sensor
// reports, fading and shrinking as the object rises and hidden from 3 units up. Passive:
// the owner calls Init once and UpdatePosition every physics step.
class CastShadow2D : public host::Component {
public:
    static host::Sprite& shadowReferenceSprite(); // the shadow picture, shared by every shadow
    static float& shadowReferenceWidth();         // its width in world units

    host::Ref<host::Transform> shadowTransform;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    int sortingOrder = 0;
    bool rayCastShadow = true;
    host::Ref<host::SpriteRenderer> objectRenderer;
    float objectSize = 0;
    host::Color shadowColor = host::Color::black();
    float hardnes = 0.1f;
    bool canCast = false;
    host::Vector3 position;
    float maxNormalAngle = 1;
    // The ground sensor; its owner keeps it alive while this component uses it.
    IGroundedProvider* groundProvider = nullptr;

    void Init();
    void GetObjectSize();
    host::SceneObject& CreateShadow(const host::Sprite& shadowSprite);
    void UpdatePosition(host::Vector3 conter);
    void UpdateColor(float distance);
    void UpdateScale(float distance, host::Quaternion normalAngle);
    void UpdateSorting();

    void OnDestroy() override;

private:
    static float GroundAngle(const host::Quaternion& rotation);
    void ShowShadow(bool on);
};

// A marker.
class Shadow2D : public host::Component {};
