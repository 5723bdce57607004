// Scene drawing: the draw list of every camera, sorted by layer, order and depth, then the canvases.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/animation/Skeleton.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/Graphics.h"
#include "platform/render/MaskScope.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SplineLine.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextDrawing.h"
#include "platform/render/TrailRenderer.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"

namespace host {

using namespace draw;

namespace {

// One entry of the draw list: a renderer, or a particle system or skeleton drawn like one.
struct Drawn {
    // Null for particle systems and skeletons, which set their own pointer below instead; the draw
    // loop therefore tests those two before it looks at the renderer's type.
    const Renderer* renderer;
    int layer;
    int order;
    float z;
    const ParticleSystem* particles = nullptr;
    const Skeleton* skeleton = nullptr;
};

// Whether a quad's bounding box misses the w x h screen.
bool OffScreen(const SDL_FPoint (&corners)[4], int w, int h) {
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const SDL_FPoint& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // Strict comparisons, so a box that only touches the screen's edge still counts as on it.
    return right < 0 || bottom < 0 || left > float(w) || top > float(h);
}

} // namespace

// Collects and sorts everything drawable once, then walks that list for each camera, lowest depth
// first, and puts the canvases on top. With `only` set, that one camera is drawn whether or not it
// is enabled, and the canvases are left out. Without `cache`, the textures made here live no
// longer than the call.
void Graphics::DrawScene(SDL_Renderer* r, int w, int h, const Camera* only, Graphics* cache,
                         FontCache& fonts) {
    // Textures of this pass: the module's cache, or made for this pass, once per picture (a
    // tiled floor would otherwise hold one copy per tile until the pass ends).
    std::map<const TextureData*, SDL_Texture*> made;
    auto textureOf = [&](const Texture& t) -> SDL_Texture* {
        if (!t || t->width() == 0 || t->height() == 0) return nullptr;
        if (cache) return cache->TextureFor(r, t);
        if (auto it = made.find(t.get()); it != made.end()) return it->second;
        SDL_Texture* tex = CreateSdlTexture(r, t);
        // A failed creation is not remembered, so the next sprite with the same picture tries
        // again.
        if (tex) made[t.get()] = tex;
        return tex;
    };
    // Pictures scaled or turned once for the way they are drawn, with the module's cache.
    PreparedCopies copies;
    const PreparedCopies* prepared = nullptr;
    // The two callbacks below receive sizes and tint but not the picture, so they read it through
    // this pointer. It must be set just before each TexturedQuad call, or the copy would be made
    // from the picture drawn before.
    const Texture* preparing = nullptr;
    // An SDL texture belongs to the renderer that created it, so prepared copies are used only
    // when drawing with the cache's own renderer.
    if (cache && r == cache->renderer_) {
        copies.exact = [&](int ew, int eh, int flip, SDL_Color tint, bool& opaque) {
            return cache->ExactCopy(*preparing, ew, eh, flip, Color32{tint.r, tint.g, tint.b, tint.a},
                                    opaque);
        };
        copies.warped = [&](const int(&at)[6], int ew, int eh, SDL_Color tint) {
            return cache->WarpedCopy(*preparing, at, ew, eh, Color32{tint.r, tint.g, tint.b, tint.a});
        };
        prepared = &copies;
    }
    // Frees the textures of this pass on every way out, including the early return for a single
    // camera. With a cache, `made` stays empty and nothing is destroyed here.
    struct Release {
        std::map<const TextureData*, SDL_Texture*>& list;
        ~Release() {
            for (auto& [picture, t] : list)
                SDL_DestroyTexture(t);
        }
    } release{made};

    std::vector<Camera*> cameras;
    if (only)
        cameras.push_back(const_cast<Camera*>(only));
    else
        for (Camera* c : FindComponents<Camera>())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Later cameras paint over earlier ones, so the greatest depth ends on top; the stable sort
    // leaves cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // The whole surface is blackened first, because the cameras' viewports need not cover all of
    // it.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    std::vector<Drawn> sprites;
    std::vector<const SpriteMask*> masks;
    for (Renderer* s : FindComponents<Renderer>()) {
        if (!s->isActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<const SpriteMask*>(s)) {
            masks.push_back(m); // never drawn itself
            continue;
        }
        // Sprite renderers without a sprite are dropped here, which lets the draw loop dereference
        // `s.sprite` without a test.
        if (auto* sr = dynamic_cast<SpriteRenderer*>(s); sr && !sr->sprite) continue;
        sprites.push_back(
            {s, SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder, s->transform().position().z});
    }
    for (ParticleSystem* p : FindComponents<ParticleSystem>())
        if (p->object().activeInHierarchy() && p->particleCount() > 0)
            sprites.push_back({nullptr, SortingLayers::IndexOf(p->sortingLayerName), p->sortingOrder,
                               p->transform().position().z, p});
    for (Skeleton* k : FindComponents<Skeleton>())
        if (k->isActiveAndEnabled() && k->posed() && k->data && !k->data->attachments.empty())
            sprites.push_back({nullptr, SortingLayers::IndexOf(k->sortingLayerName), k->sortingOrder,
                               k->transform().position().z, nullptr, k});
    // Layer decides before order, and order before depth: layer 0 with order 5 is drawn before
    // layer 1 with order 0. Entries equal in all three keep the order of collection, so renderers
    // come before particle systems and those before skeletons.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Drawn& a, const Drawn& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z; // farther first
    });

    for (Camera* cam : cameras) {
        SDL_Color bg = ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        // The viewport is given in fractions of the surface from the bottom left, while SDL counts
        // from the top. With h 1080, a viewport at y 0 with height 0.5 starts at row 540, and one
        // at y 0.5 starts at row 0.
        SDL_Rect vp{int(cam->viewport.x * w), int((1 - cam->viewport.y - cam->viewport.height) * h),
                    int(cam->viewport.width * w), int(cam->viewport.height * h)};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE); // opaque: a plain fill, no blending per pixel
        SDL_RenderFillRect(r, &vp);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // World points become SDL pixels here: the camera's y runs upwards, so it is taken from
        // the surface height.
        auto toScreen = [&](Vector3 world) {
            Vector3 sc = cam->WorldToScreenPoint(world);
            return SDL_FPoint{sc.x, float(h) - sc.y};
        };
        for (auto& d : sprites) {
            if (d.particles) {
                DrawParticles(r, *d.particles, toScreen, textureOf);
                continue;
            }
            if (d.skeleton) {
                DrawSkeleton(r, *d.skeleton, toScreen, textureOf);
                continue;
            }
            if (auto* trail = dynamic_cast<const TrailRenderer*>(d.renderer)) {
                DrawTrail(r, *trail, toScreen);
                continue;
            }
            if (auto* shape = dynamic_cast<const SplineShape*>(d.renderer)) {
                DrawSplineShape(r, *shape, toScreen);
                continue;
            }
            if (auto* line = dynamic_cast<const LineRenderer*>(d.renderer)) {
                DrawLine(r, *line, toScreen);
                continue;
            }
            auto* sprite = dynamic_cast<const SpriteRenderer*>(d.renderer);
            // Renderers of a kind not handled above draw nothing.
            if (!sprite) continue;
            // Must be built before the sprite draws anything and live until this turn of the loop
            // ends: it reads the old pixels now, and its destructor restores the masked ones, also
            // when the loop moves on by `continue`.
            MaskScope maskScope(r, *sprite, masks, *cam, w, h);
            const SpriteRenderer& s = *sprite;
            const SpriteData& sp = *s.sprite;
            const Transform& t = s.transform();
            // A flip negates the half size, which swaps the corners' places while their order
            // stays tied to the picture's corners, so the picture comes out mirrored.
            float hx = sp.size.x / 2 * (s.flipX ? -1.f : 1.f), hy = sp.size.y / 2 * (s.flipY ? -1.f : 1.f);
            SDL_FPoint corners[4] = {
                toScreen(t.TransformPoint({-hx, -hy, 0})), toScreen(t.TransformPoint({hx, -hy, 0})),
                toScreen(t.TransformPoint({hx, hy, 0})), toScreen(t.TransformPoint({-hx, hy, 0}))};
            // Wholly off the screen: nothing to draw, and no picture to upload for it (a camera
            // shot of a wide scene would otherwise copy every picture in it).
            if (OffScreen(corners, w, h)) continue;
            // Sprites whose texture is missing, empty or could not be created fall through to a
            // plain coloured shape.
            if (SDL_Texture* tex = textureOf(sp.texture)) {
                preparing = &sp.texture;
                TexturedQuad(r, tex, corners, ToSdl(sp.tint * s.color), prepared);
                continue;
            }
            std::vector<Vector3> local;
            if (sp.shape == SpriteShape::Circle) {
                // Enough corners that a big disc (a planet) still looks round.
                SDL_FPoint c0 = toScreen(t.TransformPoint({0, 0, 0}));
                SDL_FPoint c1 = toScreen(t.TransformPoint({std::fabs(hx), 0, 0}));
                SDL_FPoint c2 = toScreen(t.TransformPoint({0, std::fabs(hy), 0}));
                // Measured in screen pixels along both axes, the longer one counting, so that zoom
                // and object scale are both included.
                float radius =
                    std::max(std::hypot(c1.x - c0.x, c1.y - c0.y), std::hypot(c2.x - c0.x, c2.y - c0.y));
                // One corner for about every three pixels of radius, within limits: radius 150
                // gives 50 corners, radius 30 is raised to 24 and radius 1200 is held at 256.
                int corners = std::clamp(int(radius / 3), 24, 256);
                for (int i = 0; i < corners; ++i) {
                    float a = float(i) / float(corners) * 2 * 3.1415927f;
                    // The two half sizes scale the axes separately, so a sprite that is not square
                    // becomes an ellipse.
                    local.push_back({std::cos(a) * hx, std::sin(a) * hy, 0});
                }
            } else {
                local = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
            }
            std::vector<SDL_FPoint> pts;
            pts.reserve(local.size());
            for (auto& l : local) {
                Vector3 sc = cam->WorldToScreenPoint(t.TransformPoint(l));
                pts.push_back({sc.x, float(h) - sc.y});
            }
            Color c = sp.tint * s.color;
            FillPolygon(r, pts, ToSdl(c));
        }
        // Texts on scene objects (not under a canvas), over the sprites.
        for (RichText* t : FindComponents<RichText>()) {
            // Texts under a canvas are left to the canvas pass below; drawing them here too would
            // show them twice.
            if (!t->isActiveAndEnabled() || t->object().GetComponentInParent<Canvas>()) continue;
            Vector3 sc = cam->WorldToScreenPoint(t->transform().position());
            // The orthographic size is half the height of the view in world units. With size 5 and
            // h 1080, a pixel is 10 / 1080, or about 0.0093 units, so text 0.5 units high comes
            // out 54 pixels high.
            float unitsPerPixel = cam->orthographicSize * 2 / float(h);
            float px =
                t->fontSizeUsed() * t->worldScale * std::abs(t->transform().lossyScale().y) / unitsPerPixel;
            DrawText(r, fonts, *t, sc.x, float(h) - sc.y, px, cache != nullptr);
        }
    }
    if (only) return;

    // Screen canvases over every camera, lowest sorting order first.
    std::vector<Canvas*> canvases;
    // Only canvases without a parent are listed. Their children are searched below, so listing one
    // nested in another canvas as well would draw its content twice.
    for (Canvas* c : FindComponents<Canvas>())
        if (c->isActiveAndEnabled() && !c->transform().parent()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        // All images of a canvas are drawn before its texts, so a text is never hidden by an image
        // of the same canvas.
        for (Image* img : canvas->object().GetComponentsInChildren<Image>()) {
            if (!img->isActiveAndEnabled()) continue;
            auto* rt = img->object().GetComponent<RectTransform>();
            if (!rt) continue;
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            // Only the two right corners move, each along its own edge. For an image from x 100 to
            // 300, a fill of 0.25 puts the right edge at 150; values outside 0 to 1 are clamped.
            float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            // Horizontal fill from the left edge.
            corners[2] = corners[1] + (corners[2] - corners[1]) * fill;
            corners[3] = corners[0] + (corners[3] - corners[0]) * fill;
            Color c = img->color * (img->sprite ? img->sprite->tint : Color::white());
            if (SDL_Texture* tex = img->sprite ? textureOf(img->sprite->texture) : nullptr) {
                // Canvas corners are used directly as screen pixels, without a camera; only y is
                // turned over for SDL. TexturedQuad wants them counter-clockwise from the bottom
                // left, hence the reordering.
                SDL_FPoint q[4];
                for (int i = 0; i < 4; ++i)
                    q[i] = {corners[i].x, float(h) - corners[i].y};
                // World corners run bottom left, top left, top right, bottom right.
                SDL_FPoint ordered[4] = {q[0], q[3], q[2], q[1]};
                preparing = &img->sprite->texture;
                TexturedQuad(r, tex, ordered, ToSdl(c), prepared);
                continue;
            }
            std::vector<SDL_FPoint> pts;
            for (int i : {0, 3, 2, 1})
                pts.push_back({corners[i].x, float(h) - corners[i].y});
            FillPolygon(r, pts, ToSdl(c));
        }
        for (RichText* t : canvas->object().GetComponentsInChildren<RichText>()) {
            if (!t->isActiveAndEnabled()) continue;
            Vector3 p = t->transform().position();
            // No camera scale is applied: on a canvas one unit is one pixel, so the font size
            // needs only the object's own scale.
            float px = t->fontSizeUsed() * std::abs(t->transform().lossyScale().y);
            DrawText(r, fonts, *t, p.x, float(h) - p.y, px, cache != nullptr);
        }
    }
}

} // namespace host
