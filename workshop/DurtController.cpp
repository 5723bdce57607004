/*
 * Builds a dirt picture for each layer and edits it pixel by pixel. OnCreate calls OnInit, which
 * leads to DirtStart, directly or after the reference picture is loaded; DirtStart makes the
 * texture and sprite over several frames, and built() is false until then. After that the timer in
 * OnFrame goes through StampStep to AddDirt, which in DurtController copies reference pixels into
 * the texture, and ClearTexture takes them out again. Both keep the count in Durt->space in step
 * with the pixels. Edits go to the pixel array and are handed on by Upload, and positions convert
 * at 100 pixels a unit.
 */
#include "workshop/DurtController.h"

#include <algorithm>
#include <cmath>

#include "kit/utility/Helpers.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace {
// Alpha thresholds on bytes: > 0.1 is 26 and up, < 0.1 is 25 and below, > 0 is 1 and up.
constexpr std::uint8_t kAlphaOver01 = 26;
// The two limits meet without a gap or overlap: a pixel is either dirty, at 26 and up, or free for
// a stamp.
constexpr std::uint8_t kAlphaUnder01 = 25;

host::Texture TextureOf(host::SceneObject* root) {
    if (!root) return nullptr;
    auto* r = root->GetComponentInChildren<host::SpriteRenderer>(true);
    return r && r->sprite ? r->sprite->texture : nullptr;
}
} // namespace

// --- DrirtControllerBase ------------------------------------------------------------------

void DrirtControllerBase::OnCreate() {
    // A connected layer is created by its parent layer and again by the host: build once.
    if (created_.on) return;
    // Set before the connected layers are created, so layers that list each other don't call back
    // and forth without end.
    created_.on = true;
    host::SceneObject& mono = host::SceneObject::Create("Mono");
    emptyMono = &mono.AddComponent<EmptyMono>();
    if (host::SceneObject* c = TransformUtility::Find("Collider", &transform()))
        polygon = c->GetComponent<host::Collider>();
    // Comes after emptyMono is made, because both versions of OnInit start their routine on it.
    OnInit();
    for (auto& layer : connectedControllers)
        if (layer) layer->OnCreate();
}

void DrirtControllerBase::OnDestroy() {
    // The helper object was created without a parent, so it has to be destroyed explicitly.
    if (emptyMono) host::Destroy(emptyMono->object());
}

// Makes the parts in local variables and stores the texture and the sprite near the end, so other
// methods don't meet a half-built layer. An early exit leaves both built() and getDurt false, and
// the layer takes no stamps.
host::Routine DrirtControllerBase::DirtStart(EmptyMono*) {
    if (host::SceneObject* m = TransformUtility::Find("Mask", &transform())) {
        if (auto* sm = m->GetComponent<host::SpriteMask>()) {
            mask = sm;
            // The mask acts on a limited range of sorting orders that includes the dirt sprite at
            // bodySort + 2. With bodySort 10 the range runs from 10 to 13 and the dirt lies at 12.
            sm->isCustomRangeActive = true;
            sm->frontSortingOrder = bodySort + 3;
            sm->backSortingOrder = bodySort;
            sm->frontSortingLayerName = "durt";
            sm->backSortingLayerName = "durt";
        }
    }
    bool kept = getDurt;
    getDurt = false; // no stamp while the layer is being built
    co_await host::NextFrame{};

    host::SceneObject* durtObject = TransformUtility::Find("Durt", &transform());
    if (!durtObject) {
        host::Log::Error("There is no Durt reference tranfrom");
        co_return;
    }
    durtParent = &durtObject->transform();
    if (host::SceneObject* st = TransformUtility::Find("Stikers", &transform())) {
        stikerParent = &st->transform();
    } else {
        // The new holder is a sibling of the dirt holder with the same scale and position, so
        // stickers line up with the dirt.
        host::SceneObject& st2 = host::SceneObject::Create("Stikers", durtParent->parent());
        st2.transform().SetLocalScale(durtParent->localScale());
        st2.transform().SetPosition(durtParent->position());
        stikerParent = &st2.transform();
    }
    if (!durtSpriteRendererPrefab) {
        host::Log::Error("The dirt layer has no dirt sprite template");
        co_return;
    }
    host::SpriteRenderer* renderer = &host::Instantiate(*durtSpriteRendererPrefab);
    renderer->sortingLayerName = "durt";
    // The sprite can be destroyed while the routine waits, so it is held by a Ref and tested again
    // before use.
    host::Ref<host::SpriteRenderer> made = renderer;
    co_await host::NextFrame{};

    // At least one pixel each way, so an unset textureSize doesn't ask for an empty texture.
    int w = std::max(1, textureSize.x), h = std::max(1, textureSize.y);
    host::Texture tex = host::MakeTexture(w, h, host::Color32(0, 0, 0, 0));
    textureJob = TextureJobHelper(tex);
    textureJob.FillTexture(textureDefoultColor());
    tex->Apply();
    // A hundred pixels make one unit, so a texture 420 pixels wide covers 4.2 units. The brush and
    // stamp positions rely on the same factor.
    host::Sprite sprite = host::MakeSprite("durt", {w / 100.0f, h / 100.0f}, host::Color::white(), tex);
    co_await host::NextFrame{};

    if (!made || !durtParent) co_return;
    renderer = made.get();
    renderer->transform().SetParent(durtParent.get(), false);
    renderer->transform().SetLocalPosition(host::Vector3::zero());
    renderer->transform().SetLocalScale(host::Vector3::one());
    renderer->sprite = sprite;
    renderer->sortingOrder = bodySort + 2;
    Durt = renderer->GetComponent<::Durt>();
    // The new texture is fully transparent, so there is no dirt to count yet.
    if (Durt) Durt->space = 0;
    if (auto* box = renderer->GetComponent<host::BoxCollider>()) {
        // Read after the sprite is assigned, since the bounds and so the box depend on it.
        host::Bounds b = renderer->bounds();
        box->size = {b.size.x, b.size.y};
        box->isTrigger = true;
    }
    dirtTexture = tex;
    durtSpriteRenderer = renderer;
    co_await host::NextFrame{};

    getDurt = kept;
    co_await host::NextFrame{};
}

void DrirtControllerBase::OnFrame() {
    if (!parent || !CanAdd()) return;
    // Time adds up only while CanAdd holds, so a pause in getting dirty delays the next stamp but
    // doesn't restart the wait.
    if (t > decalAddingTime) {
        StampStep();
        t = 0;
    }
    t += host::Time::deltaTime();
}

void DrirtControllerBase::StampStep() {
    // Connected layers follow this timer, and each picks a random point in its own polygon.
    for (auto& layer : connectedControllers)
        if (layer && layer->ReadyForStamp()) layer->StampStep();
    // Zero serves as the marker for "no point found"; CreateDirt drops it.
    AddDirt(PointInArea(polygon.get(), host::Vector3::zero()));
}

host::Vector3 DrirtControllerBase::PointInArea(host::Collider* collider, host::Vector3 defoult) {
    if (polygon) polygon->SetEnabled(true);
    return RandomPointInCollider(collider, defoult);
}

void DrirtControllerBase::Upload() {
    if (!dirtTexture) return;
    dirtTexture->Apply();
    ++uploads_;
}

void DrirtControllerBase::ClearTexture(host::Renderer*, host::Vector3 position, const host::Texture& brush,
                                       ::Durt* durt) {
    if (!built() || !brush) return;
    const int dw = dirtTexture->width(), dh = dirtTexture->height();
    const int bw = brush->width(), bh = brush->height();
    // Places the brush's lower corner so that its middle falls on `position`, with the sprite's
    // centre as the origin. For a 400 pixel wide texture, a 40 pixel brush and x = 1, that is 100
    // + 200 - 20 = 280.
    const int x0 = int(std::floor(position.x * 100)) + dw / 2 - bw / 2;
    const int y0 = int(std::floor(position.y * 100)) + dh / 2 - bh / 2;
    auto& dirt = dirtTexture->pixels();
    const auto& brushPixels = brush->pixels();
    for (int i = 0; i < bw; ++i) {
        for (int j = 0; j < bh; ++j) {
            int a = x0 + i, b = y0 + j;
            // Brush pixels past the texture's edge erase nothing.
            if (a < 0 || b < 0 || a >= dw || b >= dh) continue;
            if (brushPixels[i + bw * j].a < kAlphaOver01) continue;
            host::Color32& px = dirt[a + dw * b];
            // Pixels that are clean already are passed over, so rubbing the same spot twice
            // doesn't lower the count twice.
            if (px.a < kAlphaOver01) continue;
            px = host::Color32(0, 0, 0, 0);
            // Erasing takes off more than the 1 a stamped pixel added, so the surface counts as
            // clean before the last pixel is gone: a count of 1200 is used up after about 1000
            // pixels.
            if (durt) durt->space -= 1.2f;
        }
    }
    Upload();
}

// --- DurtController -----------------------------------------------------------------------

void DurtController::OnInit() {
    emptyMono->StartRoutine(LoadReference());
}

// Keeps a copy of the pixels and their size; IEAddTexture needs the width to find a row. The
// texture must not be null.
void DurtController::TakeReference(const host::Texture& tex) {
    reference = tex;
    referencePixels = tex->pixels();
    text = {tex->width(), tex->height()};
}

// The reference is stored before DirtStart begins, whether it was set beforehand or has to be
// loaded first.
host::Routine DurtController::LoadReference() {
    // Unused assets need no unloading here: templates stay until the store goes.
    if (reference) {
        TakeReference(reference);
        emptyMono->StartRoutine(DirtStart(emptyMono.get()));
    } else {
        std::string path = "DurtReferences/" + referenceSpriteName;
        auto request = host::assets().LoadTemplateAsync(path);
        host::Ref<DurtController> self = this;
        request->OnCompleted([self, path](host::AssetRequest& r) {
            // The load can finish after the layer is destroyed.
            if (!self) return;
            if (host::Texture tex = TextureOf(r.asset())) {
                self->TakeReference(tex);
            } else {
                // No reference picture: the layer is built empty and takes no stamp.
                host::Log::Error("No dirt reference picture at " + path);
            }
            if (self->emptyMono) self->emptyMono->StartRoutine(self->DirtStart(self->emptyMono.get()));
        });
    }
    co_await host::NextFrame{};
}

void DurtController::CreateDirt(host::Vector3 point) {
    if (point.SqrMagnitude() < 1e-10f) return; // the random point missed the polygon
    if (!built() || !reference || sprites.empty() || !sprites[0]) return;
    // The point comes in world space, while the texture is laid out in the layer's local space.
    host::Vector3 local = transform().InverseTransformPoint(point);
    if (host::Texture stamp = sprites[0]->texture) StartRoutine(IEAddTexture(stamp, local.x, local.y));
    // Adds the stamp's area in units at once, 0.25 for a 0.5 by 0.5 sprite; the routine then adds
    // 1 for each pixel it reveals.
    if (Durt) Durt->space += sprites[0]->size.x * sprites[0]->size.y;
}

// Handles one column of the stamp per frame to spread the work, so a stamp 64 pixels wide takes 64
// frames. The upload comes once at the end, and the stamp appears as a whole.
host::Routine DurtController::IEAddTexture(host::Texture stamp, float x, float y) {
    const int refW = text.x, refH = text.y;
    if (refW <= 0 || refH <= 0 || !dirtTexture) co_return;
    const int sw = stamp->width(), sh = stamp->height();
    // Scales half the stamp's size by the ratio of the layer to the reference. With both 400 wide
    // the ratio is 1, and a 50 pixel stamp at x = 1 starts at 100 + 200 - 25 = 275.
    const float kx = float(textureSize.x) / refW, ky = float(textureSize.y) / refH;
    const int x0 = int(std::floor(x * 100 + refW * 0.5f - kx * (sw / 2)));
    const int y0 = int(std::floor(y * 100 + refH * 0.5f - ky * (sh / 2)));
    // Holds on to the texture across the waits; the last line compares it with dirtTexture and
    // uploads only if it is still the current one.
    host::Texture tex = dirtTexture;
    const int dw = tex->width(), dh = tex->height();
    const int maxA = std::min(dw, refW), maxB = std::min(dh, refH);
    for (int i = 0; i < sw; ++i) {
        // Fetched anew for each column, because a reference kept across a wait could go stale.
        auto& dirt = tex->pixels();
        const auto& st = stamp->pixels();
        for (int j = 0; j < sh; ++j) {
            int a = x0 + i, b = y0 + j;
            // Targets off the texture or the reference are skipped, so no column wraps.
            if (a < 0 || b < 0 || a >= maxA || b >= maxB) continue;
            // Rows here are refW long, not dw, as the reference may differ in width from the dirt
            // texture.
            int c = a + refW * b;
            if (c >= int(referencePixels.size())) continue;
            if (st[i + sw * j].a < 1) continue;
            host::Color32& px = dirt[a + dw * b];
            // Pixels already dirty are skipped, so overlapping stamps count each one once.
            if (px.a > kAlphaUnder01) continue;
            // Where the reference is transparent no dirt appears, which keeps stamps inside the
            // body's outline.
            if (referencePixels[c].a < kAlphaOver01) continue;
            px = referencePixels[c];
            if (Durt) Durt->space += 1;
        }
        if (!enabled()) co_return;
        co_await host::NextFrame{};
    }
    if (enabled() && tex == dirtTexture) Upload();
}

// Wipes the picture here and in the connected layers; Durt->space keeps its value.
void DurtController::Clear() {
    if (built()) {
        textureJob = TextureJobHelper(dirtTexture);
        textureJob.FillTexture(host::Color::clear());
        Upload();
        durtSpriteRenderer->color = host::Color::white();
    }
    for (auto& layer : connectedControllers)
        if (layer) layer->Clear();
}

void DurtController::ResetDurtTexture() {
    // Unlike Clear, this does nothing without a reference, connected layers included, and it also
    // switches the sprite's object back on.
    if (!reference) return;
    if (built()) {
        textureJob = TextureJobHelper(dirtTexture);
        textureJob.FillTexture(host::Color::clear());
        Upload();
        durtSpriteRenderer->color = host::Color::white();
        durtSpriteRenderer->object().SetActive(true);
    }
    for (auto& layer : connectedControllers)
        if (layer) layer->ResetDurtTexture();
}

void DurtController::InitTexture() {
    if (Durt) Durt->object().SetActive(true);
    if (durtSpriteRenderer) durtSpriteRenderer->color = host::Color::white();
}

// Reveals the reference under the stamp within a single call, without the waits of IEAddTexture.
// `position` is local and measured from the texture's centre.
void DurtController::AddTexture(const host::Texture& stamp, host::Vector3 position) {
    if (!built() || !reference || !stamp) return;
    const int dw = dirtTexture->width(), dh = dirtTexture->height();
    const int sw = stamp->width(), sh = stamp->height();
    const int x0 = int(std::floor(position.x * 100 + dw * 0.5f - sw / 2));
    const int y0 = int(std::floor(position.y * 100 + dh * 0.5f - sh / 2));
    auto& dirt = dirtTexture->pixels();
    for (int i = 0; i < sw; ++i) {
        for (int j = 0; j < sh; ++j) {
            int a = x0 + i, b = y0 + j;
            // The same a and b index both pictures, so they have to lie inside the smaller one.
            if (a < 0 || b < 0 || a >= dw || b >= dh || a >= reference->width() || b >= reference->height())
                continue;
            if (stamp->pixels()[i + sw * j].a < 1) continue;
            host::Color32& px = dirt[a + dw * b];
            if (px.a > kAlphaUnder01) continue;
            host::Color32 ref = reference->GetPixel(a, b);
            if (ref.a < kAlphaOver01) continue;
            px = ref;
            if (Durt) Durt->space += 1;
        }
    }
    Upload();
}

void DurtController::ClearStikers() {
    if (!stikerParent) return;
    for (host::Transform* child : stikerParent->children())
        host::Destroy(child->object());
}

// Picks a random point in a box the size of the polygon's bounds around the layer; 4 by 2 units
// give offsets of -2 to 2 and -1 to 1. A point outside the polygon moves to the closest one on it,
// and without a polygon the result is zero.
host::Vector3 DurtController::GetPoint() {
    if (!polygon) return host::Vector3::zero();
    host::Bounds b = polygon->bounds();
    host::Vector3 p =
        transform().position() + host::Vector3{host::Random::Range(-b.size.x / 2, b.size.x / 2),
                                               host::Random::Range(-b.size.y / 2, b.size.y / 2), 0};
    if (polygon->OverlapPoint({p.x, p.y})) return p;
    host::Vector2 c = polygon->ClosestPoint({p.x, p.y});
    return {c.x, c.y, 0};
}

// --- RuntimeDurtController ----------------------------------------------------------------

void RuntimeDurtController::OnInit() {
    if (body) {
        host::Bounds b = body->bounds();
        // Rounded up so the texture is never smaller than the body: 3.214 units become 322 pixels.
        // Without a body the size set beforehand stays.
        textureSize = {int(std::ceil(b.size.x * 100)), int(std::ceil(b.size.y * 100))};
    }
    // There is no reference to wait for, so building starts at once.
    emptyMono->StartRoutine(DirtStart(emptyMono.get()));
}
