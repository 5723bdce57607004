/*
 * Draws a sprite's shadow as a separate child object that follows the ground sensor. Init measures
 * the sprite and creates the child from the shared reference picture; each UpdatePosition then
 * reads the sensor and passes distance and ground rotation on to colour and scale. The reference
 * sprite must be set before Init, because the child takes it on creation, while the reference
 * width is read again at every scale update.
 */
#include "kit/shadows/CastShadow2D.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct CastShadow2DState {
    host::Sprite shadowReferenceSprite;
    float shadowReferenceWidth = 0;
};
} // namespace

host::Sprite& CastShadow2D::shadowReferenceSprite() {
    return host::Host::Current().State<CastShadow2DState>().shadowReferenceSprite;
}
float& CastShadow2D::shadowReferenceWidth() {
    return host::Host::Current().State<CastShadow2DState>().shadowReferenceWidth;
}

// A shadowTransform assigned beforehand is kept and no child is created. The alpha is taken from
// hardnes here, so a later change of hardnes needs another Init to show.
void CastShadow2D::Init() {
    GetObjectSize();
    shadowColor.a = hardnes;
    if (!shadowTransform) CreateShadow(shadowReferenceSprite());
}

void CastShadow2D::GetObjectSize() {
    if (!objectRenderer) objectRenderer = object().GetComponent<SpriteRenderer>();
    if (!objectRenderer) {
        Log::Warning("CastShadow2D: no renderer to size the shadow by");
        objectSize = 0;
        return;
    }
    // Dividing by the local scale gives the unscaled width: bounds 4 wide at scale 2 give 2. The
    // shadow is a child and gets the object's scale back from its parent.
    const float sx = transform().localScale().x;
    // A zero x-scale would carry an infinite size into the shadow's scale.
    objectSize = sx != 0 ? objectRenderer->bounds().size.x / sx : 0;
}

SceneObject& CastShadow2D::CreateShadow(const Sprite& shadowSprite) {
    SceneObject& shadow = SceneObject::Create(object().name + "_shadow", &transform());
    auto& sr = shadow.AddComponent<SpriteRenderer>();
    sr.sprite = shadowSprite;
    spriteRenderer = sr;
    shadow.transform().SetRotation(transform().rotation());
    // Zero scale keeps the new shadow unseen until the first UpdateScale gives it a size.
    shadow.transform().SetLocalScale(Vector3::zero());
    shadowTransform = shadow.transform();
    return shadow;
}

float CastShadow2D::GroundAngle(const Quaternion& rotation) {
    return Quaternion::Angle(Quaternion::Identity(), rotation);
}

void CastShadow2D::ShowShadow(bool on) {
    if (shadowTransform) shadowTransform->object().SetActive(on);
}

void CastShadow2D::UpdatePosition(Vector3 conter) {
    if (!canCast) return;
    if (!rayCastShadow) {
        // Without the ray cast the sensor is not read, so colour, scale and visibility stay as
        // they are.
        position = conter + transform().position();
    } else if (groundProvider && groundProvider->IsClose() && groundProvider->GroundDistance() < 3) {
        ShowShadow(true);
        const float d = groundProvider->GroundDistance();
        const Quaternion normal =
            Quaternion::FromToRotation(Vector3(0, -1, 0), groundProvider->GroundNormal());
        const float a = GroundAngle(normal);
        // At the largest angle seen so far the ratio is 1, the bracket gives 1 and k is 0, so the
        // hit point is not lowered. At 0.9 of that angle k is 0.5.
        const float k = 1 - ((a / maxNormalAngle - 0.9f) * 10 + 1) * 0.5f;
        position = transform().InverseTransformPoint(conter + groundProvider->GroundHitPoint() +
                                                     Vector3(0, -1, 0) * k);
        // The sensor reach of 3 units is mapped to 0..1, so a distance of 1.5 passes 0.5.
        UpdateColor(d / 3);
        UpdateScale(d / 3, normal);
    } else {
        ShowShadow(false);
    }
    if (shadowTransform) shadowTransform->SetLocalPosition({conter.x, conter.y + position.y, conter.z});
}

void CastShadow2D::UpdateColor(float distance) {
    if (!spriteRenderer) return;
    // All four channels fade together: at distance 0.5 a hardnes of 0.1 leaves an alpha of 0.05,
    // and from 1 on the shadow is fully transparent.
    const float f = 1 - Mathf::Clamp01(distance);
    spriteRenderer->color = {shadowColor.r * f, shadowColor.g * f, shadowColor.b * f, shadowColor.a * f};
}

void CastShadow2D::UpdateScale(float distance, Quaternion normalAngle) {
    const float a = GroundAngle(normalAngle);
    // Without a reference width the shadow has no size (rather than an infinite one).
    const float r = shadowReferenceWidth() > 0 ? objectSize / shadowReferenceWidth() : 0;
    // At the largest angle and distance 0.5, k is 1 - 0.1 = 0.9; an object twice the reference
    // width then gets a scale of 1.62 by 0.18.
    const float k = ((a / maxNormalAngle - 0.9f) * 10 + 1) * 0.5f - 0.2f * distance;
    if (shadowTransform) {
        shadowTransform->SetLocalScale({0.9f * r * k, 0.1f * r * k, k});
        shadowTransform->SetRotation(normalAngle);
    }
    // Raised last, so the k above is still measured against the earlier maximum. The value never
    // shrinks here.
    maxNormalAngle = std::max(maxNormalAngle, a);
}

void CastShadow2D::UpdateSorting() {
    // CreateShadow does not set the order, so a change of sortingOrder reaches the renderer only
    // through this call.
    if (spriteRenderer) spriteRenderer->sortingOrder = sortingOrder;
}

void CastShadow2D::OnDestroy() {
    if (shadowTransform) host::Destroy(shadowTransform->object());
}
