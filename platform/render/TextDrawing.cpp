// Text drawing: fonts with a fallback list, laid-out texts kept as textures, outline, underlay,
// per-character colours and curved lines.
#include "platform/render/TextDrawing.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/text/RichText.h"

namespace host {

namespace {

struct FaceFile {
    std::string name; // what a text's `font` names it by
    const char* path;
    int index; // in a font collection
};

// The fallback list: DejaVu for Latin and Cyrillic, then a CJK face with kana, kanji and
// hangul, so Japanese and Korean show in one face.
std::vector<FaceFile> FaceFiles() {
    std::vector<FaceFile> files;
    if (const char* custom = std::getenv("VROOM_FONT")) files.push_back({"custom", custom, 0});
    files.push_back({"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0});
    files.push_back({"DejaVuSans", "/usr/share/fonts/TTF/DejaVuSans.ttf", 0});
    files.push_back({"WenQuanYiMicroHei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0});
    files.push_back({"WenQuanYiMicroHei", "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc", 0});
    return files;
}

// A shadow of glyphs: their coverage grown by `stroke` (the same glyphs stroked `grow` pixels
// wide, or none), then blurred by two box passes, white, with room around it for the blur. The
// glyphs sit `grow + 2 * blur` pixels in from its corner.
SDL_Surface* ShadowOf(SDL_Surface* glyphs, SDL_Surface* stroke, int grow, int blur) {
    SDL_Surface* fill = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* wide = stroke ? SDL_ConvertSurfaceFormat(stroke, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!fill) return nullptr;
    if (!wide) grow = 0;
    const int pad = grow + 2 * blur;
    const int w = fill->w + 2 * pad, h = fill->h + 2 * pad;
    std::vector<int> a(std::size_t(w) * std::size_t(h), 0), tmp(a.size(), 0);
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    // The stroke lies about the glyphs' own outline, so its interior can be open: both together.
    auto lay = [&](SDL_Surface* s, int offset) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
            for (int x = 0; x < s->w; ++x) {
                int& v = a[at(x + offset, y + offset)];
                v = std::max(v, int(row[x * 4 + 3]));
            }
        }
    };
    lay(fill, pad);
    if (wide) lay(wide, pad - grow);
    SDL_FreeSurface(fill);
    if (wide) SDL_FreeSurface(wide);
    // Box passes by running sums: rows, then columns, twice.
    const int n = 2 * blur + 1;
    for (int pass = 0; pass < 2 && blur > 0; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            for (int x = -blur; x < w; ++x) {
                if (x + blur < w) sum += a[at(x + blur, y)];
                if (x >= 0) tmp[at(x, y)] = sum / n;
                if (x - blur >= 0) sum -= a[at(x - blur, y)];
            }
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -blur; y < h; ++y) {
                if (y + blur < h) sum += tmp[at(x, y + blur)];
                if (y >= 0) a[at(x, y)] = sum / n;
                if (y - blur >= 0) sum -= tmp[at(x, y - blur)];
            }
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + std::size_t(y) * std::size_t(out->pitch);
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = Uint8(a[at(x, y)]);
        }
    }
    return out;
}

// Glyphs as pixels (RGBA32, white with their coverage as alpha), and as a texture once drawn.
struct TextImage {
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;

    SDL_Texture* TextureOn(SDL_Renderer* r) {
        if (!texture && pixels) {
            texture = SDL_CreateTextureFromSurface(r, pixels);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        return texture;
    }
    void Free() {
        if (texture) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
        *this = {};
    }
};

TextImage ImageOf(SDL_Surface* s) {
    TextImage image;
    if (!s) return image;
    image.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (image.pixels) image.w = image.pixels->w, image.h = image.pixels->h;
    return image;
}

// Lays `src`'s glyphs in `tint` over `dst` at (x, y), straight alpha: the edges keep their
// colour where they fall on clear pixels.
void Over(SDL_Surface* dst, const SDL_Surface* src, int x, int y, Color32 tint) {
    if (!dst || !src) return;
    const float ta = float(tint.a) / 255;
    const Uint8 colour[3] = {tint.r, tint.g, tint.b};
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* in = static_cast<const Uint8*>(src->pixels) + std::size_t(sy) * std::size_t(src->pitch);
        auto* out = static_cast<Uint8*>(dst->pixels) + std::size_t(dy) * std::size_t(dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            float sa = float(in[sx * 4 + 3]) / 255 * ta;
            if (dx < 0 || dx >= dst->w || sa <= 0) continue;
            Uint8* d = out + dx * 4;
            float da = float(d[3]) / 255, oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = Uint8((float(colour[k]) * sa + float(d[k]) * da * (1 - sa)) / oa + 0.5f);
            d[3] = Uint8(oa * 255 + 0.5f);
        }
    }
}

} // namespace

class FontCache::Impl {
public:
    ~Impl() {
        DropTextures();
        for (auto& [key, font] : fonts_)
            TTF_CloseFont(font);
        if (engine_) TTF_Quit();
    }

    // A laid-out text: lines of runs, each run one face, as white textures to tint.
    struct Key {
        std::string text;
        int face = 0; // the text's own face, tried first
        int px = 0;
        bool bold = false;
        int outline = 0;        // pixels
        int grow = 0, blur = 0; // the underlay's, pixels
        bool underlay = false;
        bool perGlyph = false; // one run per character, for curves
        bool operator==(const Key&) const = default;
    };
    struct Run {
        int firstChar = 0;        // among the text's characters, line breaks left out
        std::vector<float> charX; // where each character starts, from the run's start
        float x = 0, advance = 0; // from the line's start
        int ascent = 0;
        TextImage fill, outline, shadow;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
        int ascent = 0, height = 0;
    };
    // The whole text in its colours as one picture: what most texts need, one copy a frame.
    struct Baked {
        Color32 face, outline, shadow;
        int shiftX = 0, shiftY = 0; // the underlay's offset, pixels
        TextImage image;
        int left = 0, top = 0; // from the text's centre
    };
    struct Layout {
        std::vector<Line> lines;
        std::vector<Baked> baked;
        long long used = 0;
    };

    void DropTextures() {
        for (auto& [key, layout] : layouts_)
            Destroy(layout);
        layouts_.clear();
    }
    static void Destroy(Layout& layout) {
        for (auto& line : layout.lines)
            for (auto& run : line.runs)
                for (TextImage* i : {&run.fill, &run.outline, &run.shadow})
                    i->Free();
        for (auto& b : layout.baked)
            b.image.Free();
        layout.lines.clear();
        layout.baked.clear();
    }

    // How far bold grows the glyphs on each side: the font engine's own emboldening strength,
    // in whole pixels. Below one (small sizes) the engine emboldens them itself.
    static int BoldPixels(const Key& key) { return key.bold ? int(std::lround(key.px / 48.0)) : 0; }

    // The face a text's font name asks for; the fallback list's first when unknown.
    int FaceNamed(const std::string& name) {
        if (!Open()) return 0;
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i].name == name) return int(i);
        return 0;
    }

    // The laid-out text: from the cache when `keep` (the owner's own renderer), else made
    // for this draw only (`made` then owns it).
    Layout* LayoutOf(const Key& key, bool keep, Layout& made) {
        if (!Open()) return nullptr;
        long long frame = Time::frameCount();
        if (keep) {
            if (frame != swept_) Sweep(frame);
            auto it = layouts_.find(key);
            if (it != layouts_.end()) {
                it->second.used = frame;
                return &it->second;
            }
        }
        Layout layout = Build(key);
        layout.used = frame;
        if (!keep) {
            made = std::move(layout);
            return &made;
        }
        return &layouts_.emplace(key, std::move(layout)).first->second;
    }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<std::string>()(k.text);
            for (int v :
                 {k.face, k.px, int(k.bold), k.outline, k.grow, k.blur, int(k.underlay), int(k.perGlyph)})
                h = h * 1000003u ^ std::size_t(v);
            return h;
        }
    };
    struct Face {
        std::string name;
        std::string path;
        int index;
    };

    bool Open() {
        if (failed_) return false;
        if (!faces_.empty()) return true;
        if (!engine_) {
            if (TTF_Init() != 0) {
                failed_ = true;
                Log::Warning(std::string("text: no font engine: ") + TTF_GetError());
                return false;
            }
            engine_ = true;
        }
        for (const FaceFile& f : FaceFiles()) {
            bool known = false;
            for (auto& face : faces_)
                known = known || face.name == f.name;
            if (known) continue;
            if (TTF_Font* probe = TTF_OpenFontIndex(f.path, 16, f.index)) {
                faces_.push_back({f.name, f.path, f.index});
                fonts_[{int(faces_.size()) - 1, 16, 0, false}] = probe;
            }
        }
        if (faces_.empty()) {
            failed_ = true;
            Log::Warning("text: no font found; texts are not drawn");
            return false;
        }
        return true;
    }

    // A face at a size, stroked `outline` pixels wide when above 0, emboldened by the font engine
    // when `bold`.
    TTF_Font* Font(int face, int px, int outline, bool bold = false) {
        px = std::clamp(px, 1, 400);
        FontKey key{face, px, outline, bold};
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        const Face& f = faces_[std::size_t(face)];
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts_[key] = font;
        return font;
    }

    // The first face, from the text's own, that has the character; the text's own face
    // (showing its missing-glyph box) when none has.
    int FaceFor(char32_t c, int own) {
        if (TTF_GlyphIsProvided32(Font(own, 16, 0), c)) return own;
        for (int i = 0; i < int(faces_.size()); ++i)
            if (i != own && TTF_GlyphIsProvided32(Font(i, 16, 0), c)) return i;
        return own;
    }

    Layout Build(const Key& key) {
        Layout layout;
        std::u32string all = DecodeUtf8(key.text);
        int charIndex = 0;
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = std::min(all.find(U'\n', start), all.size());
            std::u32string cps = all.substr(start, end - start);
            Line line;
            // Runs of one face; blanks join the run they are in.
            std::vector<std::pair<std::size_t, int>> cuts; // (first character, face)
            int face = -1;
            for (std::size_t i = 0; i < cps.size(); ++i) {
                bool blank = cps[i] == U' ' || cps[i] == U'\t';
                int f = blank && face >= 0 ? face : FaceFor(cps[i], key.face);
                if (f != face || key.perGlyph) cuts.push_back({i, f});
                face = f;
            }
            TTF_Font* primary = Font(key.face, key.px, 0);
            line.ascent = primary ? TTF_FontAscent(primary) : key.px;
            line.height = primary ? TTF_FontHeight(primary) : key.px;
            for (std::size_t k = 0; k < cuts.size(); ++k) {
                std::size_t from = cuts[k].first, to = k + 1 < cuts.size() ? cuts[k + 1].first : cps.size();
                // Bold too thin to stroke in whole pixels is left to the font engine.
                const bool engineBold = key.bold && BoldPixels(key) == 0;
                TTF_Font* font = Font(cuts[k].second, key.px, 0, engineBold);
                if (!font) continue;
                Run run;
                run.firstChar = charIndex + int(from);
                run.x = line.width;
                run.ascent = TTF_FontAscent(font);
                std::u32string part = cps.substr(from, to - from);
                std::string utf8 = EncodeUtf8(part);
                for (std::size_t c = 0; c < part.size(); ++c) {
                    int w = 0;
                    if (c > 0) TTF_SizeUTF8(font, EncodeUtf8(part.substr(0, c)).c_str(), &w, nullptr);
                    run.charX.push_back(float(w));
                }
                int w = 0;
                TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr);
                run.advance = float(w);
                bool visible =
                    std::any_of(part.begin(), part.end(), [](char32_t c) { return c != U' ' && c != U'\t'; });
                if (visible) {
                    const int face = cuts[k].second, b = BoldPixels(key);
                    auto render = [&](int stroke) -> SDL_Surface* {
                        TTF_Font* f = stroke > 0 ? Font(face, key.px, stroke, engineBold) : font;
                        return f ? TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})
                                 : nullptr;
                    };
                    SDL_Surface* s = render(0);
                    if (s && key.underlay) {
                        SDL_Surface* stroke = key.grow + b > 0 ? render(key.grow + b) : nullptr;
                        run.shadow = ImageOf(ShadowOf(s, stroke, key.grow + b, key.blur));
                        if (stroke) SDL_FreeSurface(stroke);
                    }
                    if (s && b > 0) {
                        // Bold: the glyphs grown by a stroke. The font engine's emboldening
                        // leaves seams where a glyph's contours overlap (hangul, kanji).
                        SDL_Surface* stroke = render(b);
                        SDL_Surface* grown = ShadowOf(s, stroke, b, 0);
                        if (stroke) SDL_FreeSurface(stroke);
                        SDL_FreeSurface(s);
                        s = grown;
                    }
                    run.fill = ImageOf(s);
                    if (key.outline > 0) run.outline = ImageOf(render(key.outline + b));
                }
                line.ascent = std::max(line.ascent, run.ascent);
                line.height = std::max(line.height, TTF_FontHeight(font));
                line.width += run.advance;
                line.runs.push_back(std::move(run));
            }
            layout.lines.push_back(std::move(line));
            charIndex += int(cps.size());
            if (end == all.size()) break;
            start = end + 1;
        }
        return layout;
    }

    // Texts not drawn in the last frames (a counter that changed, a closed panel) let their
    // pictures go, so a text that changes every frame holds only its latest ones.
    void Sweep(long long frame) {
        swept_ = frame;
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            if (frame - it->second.used > 2) {
                Destroy(it->second);
                it = layouts_.erase(it);
            } else
                ++it;
        }
    }

    struct FontKey {
        int face, px, outline;
        bool bold;
        auto operator<=>(const FontKey&) const = default;
    };
    std::vector<Face> faces_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_map<Key, Layout, KeyHash> layouts_;
    long long swept_ = -1;
    bool engine_ = false; // this cache holds one TTF_Init
    bool failed_ = false;
};

namespace {

SDL_Color Tint(Color32 c, float alpha = 1) {
    return SDL_Color{c.r, c.g, c.b, Uint8(std::lround(float(c.a) * std::clamp(alpha, 0.0f, 1.0f)))};
}

// Part of an image (columns u0 to u1) over a quad: corners top left, top right, bottom right,
// bottom left in SDL pixel space, each with its colour.
void DrawPart(SDL_Renderer* r, TextImage& image, float u0, float u1, const SDL_FPoint (&q)[4],
              const SDL_Color (&c)[4]) {
    SDL_Texture* texture = image.TextureOn(r);
    if (!texture || u1 <= u0) return;
    bool upright = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f;
    bool oneColour = true;
    for (int i = 1; i < 4; ++i)
        oneColour = oneColour && std::memcmp(&c[i], &c[0], sizeof(SDL_Color)) == 0;
    if (upright && oneColour) {
        SDL_SetTextureColorMod(texture, c[0].r, c[0].g, c[0].b);
        SDL_SetTextureAlphaMod(texture, c[0].a);
        SDL_Rect src{int(std::lround(u0)), 0, int(std::lround(u1 - u0)), image.h};
        SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderCopyF(r, texture, &src, &dst);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    float a = u0 / float(image.w), b = u1 / float(image.w);
    const SDL_FPoint uv[4] = {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{q[i], c[i], uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
}

} // namespace

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;
void FontCache::DropTextures() {
    impl_->DropTextures();
}

void DrawText(SDL_Renderer* r, FontCache& cache, const RichText& text, float cx, float cy, float px,
              bool keep) {
    using Impl = FontCache::Impl;
    Impl& fonts = cache.impl();
    if (text.text.empty() || px < 2) return;
    auto* curve = text.object().GetComponent<TextCurve>();
    float arc = curve ? curve->arcDegrees : 0;
    float scale = px / std::max(text.fontSizeUsed(), 1.0f); // pixels per text unit
    Impl::Key key;
    key.text = text.text;
    key.face = fonts.FaceNamed(text.font);
    key.px = std::min(int(px), 400);
    key.bold = text.bold;
    if (text.outlineWidth > 0) key.outline = std::max(1, int(std::lround(text.outlineWidth * px / 3)));
    key.underlay = text.underlay && text.underlayColor.a > 0;
    if (key.underlay) {
        key.grow = int(std::lround(std::clamp(text.underlayDilate, 0.0f, 1.0f) * px / 6));
        key.blur = int(std::lround(std::clamp(text.underlaySoftness, 0.0f, 1.0f) * px / 6));
    }
    key.perGlyph = std::fabs(arc) > 1e-3f;
    Impl::Layout made;
    Impl::Layout* layout = fonts.LayoutOf(key, keep, made);
    struct Drop {
        Impl::Layout& layout;
        ~Drop() { Impl::Destroy(layout); }
    } drop{made}; // what was made for this draw only
    if (!layout) return;

    Color32 base(text.color);
    int count = 0;
    for (const auto& line : layout->lines)
        for (const auto& run : line.runs)
            count = std::max(count, run.firstChar + int(run.charX.size()));
    const bool perCharacter = !text.vertexColors.empty() && int(text.vertexColors.size()) == count;
    const int shiftX = int(std::lround(text.underlayOffset.x * scale));
    const int shiftY = int(std::lround(-text.underlayOffset.y * scale));
    const float lines = float(layout->lines.size());
    // Where a line sits, from the text's centre: its left end, middle and baseline.
    auto spot = [&](const Impl::Line& line, std::size_t l) {
        float middle = (float(l) - (lines - 1) / 2) * px;
        return std::array<float, 3>{-line.width / 2, middle,
                                    middle - float(line.height) / 2 + float(line.ascent)};
    };
    // Underlays under every outline, outlines under every face, so neighbours never cover a face.
    // `reach`: how far each pass's images stand out past the glyphs' own box.
    const int bold = Impl::BoldPixels(key);
    const int reach[3] = {key.grow + bold + 2 * key.blur, key.outline + bold, bold};
    auto imageOf = [](Impl::Run& run, int pass) -> TextImage& {
        return pass == 0 ? run.shadow : pass == 1 ? run.outline : run.fill;
    };
    auto corner = [&](const Impl::Line& line, std::size_t l, const Impl::Run& run, int pass) {
        auto [left, middle, baseline] = spot(line, l);
        float x = left + run.x - float(reach[pass]), y = baseline - float(run.ascent) - float(reach[pass]);
        if (pass == 0) x += float(shiftX), y += float(shiftY);
        return SDL_FPoint{x, y};
    };

    if (!perCharacter && !key.perGlyph) {
        // One picture of the whole text in its colours, made once: one untinted copy a frame.
        Color32 face(base.r, base.g, base.b, 255), outline(text.outlineColor), shadow(text.underlayColor);
        Impl::Baked* baked = nullptr;
        for (auto& b : layout->baked)
            if (b.face == face && b.outline == outline && b.shadow == shadow && b.shiftX == shiftX &&
                b.shiftY == shiftY)
                baked = &b;
        if (!baked) {
            Impl::Baked b{face, outline, shadow, shiftX, shiftY, {}, 0, 0};
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t l = 0; l < layout->lines.size(); ++l)
                    for (auto& run : layout->lines[l].runs)
                        if (TextImage& image = imageOf(run, pass); image.pixels) {
                            SDL_FPoint at = corner(layout->lines[l], l, run, pass);
                            int x = int(std::floor(at.x)), y = int(std::floor(at.y));
                            x0 = std::min(x0, x), y0 = std::min(y0, y);
                            x1 = std::max(x1, x + image.w), y1 = std::max(y1, y + image.h);
                        }
            if (x1 <= x0 || y1 <= y0) return; // only blanks
            b.left = x0, b.top = y0;
            SDL_Surface* picture =
                SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_RGBA32);
            if (!picture) return;
            SDL_FillRect(picture, nullptr, 0);
            const Color32 tints[3] = {shadow, outline, face};
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t l = 0; l < layout->lines.size(); ++l)
                    for (auto& run : layout->lines[l].runs)
                        if (TextImage& image = imageOf(run, pass); image.pixels) {
                            SDL_FPoint at = corner(layout->lines[l], l, run, pass);
                            Over(picture, image.pixels, int(std::floor(at.x)) - x0,
                                 int(std::floor(at.y)) - y0, tints[pass]);
                        }
            b.image.pixels = picture;
            b.image.w = picture->w;
            b.image.h = picture->h;
            layout->baked.push_back(std::move(b));
            baked = &layout->baked.back();
        }
        SDL_Texture* texture = baked->image.TextureOn(r);
        if (!texture) return;
        SDL_SetTextureAlphaMod(texture, base.a);
        SDL_FRect dst{std::round(cx) + float(baked->left), std::round(cy) + float(baked->top),
                      float(baked->image.w), float(baked->image.h)};
        SDL_RenderCopyF(r, texture, nullptr, &dst);
        return;
    }

    // Curved or coloured per character: each run's images tinted as they are drawn.
    const float alpha = float(base.a) / 255;
    const SDL_Color outline = Tint(Color32(text.outlineColor), alpha);
    const SDL_Color shadow = Tint(Color32(text.underlayColor), alpha);
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t l = 0; l < layout->lines.size(); ++l) {
            auto& line = layout->lines[l];
            auto [left, middle, baseline] = spot(line, l);
            for (auto& run : line.runs) {
                TextImage& image = imageOf(run, pass);
                if (!image.pixels) continue;
                SDL_FPoint at = corner(line, l, run, pass);
                at = {at.x + cx, at.y + cy};
                // Pieces of one colour each: the whole run, or its characters' groups.
                auto colourOf = [&](int c, SDL_Color(&out)[4]) {
                    if (pass == 0)
                        std::fill(std::begin(out), std::end(out), shadow);
                    else if (pass == 1)
                        std::fill(std::begin(out), std::end(out), outline);
                    else if (perCharacter) {
                        // Ours run bottom left, top left, top right, bottom right; SDL's quad
                        // top left, top right, bottom right, bottom left.
                        const auto& v = text.vertexColors[std::size_t(c)];
                        out[0] = Tint(v[1]), out[1] = Tint(v[2]), out[2] = Tint(v[3]), out[3] = Tint(v[0]);
                    } else
                        std::fill(std::begin(out), std::end(out), Tint(base));
                };
                const int n = int(run.charX.size());
                std::size_t c = 0;
                while (int(c) < n) {
                    SDL_Color col[4];
                    colourOf(run.firstChar + int(c), col);
                    std::size_t e = c + 1;
                    if (perCharacter && pass == 2)
                        for (SDL_Color next[4]; int(e) < n; ++e) {
                            colourOf(run.firstChar + int(e), next);
                            if (std::memcmp(next, col, sizeof col) != 0) break;
                        }
                    else
                        e = std::size_t(n);
                    // Columns of the image: from the first character's start (the image's
                    // edge for the first) to the next piece's start (its edge for the last).
                    float u0 = c == 0 ? 0 : run.charX[c] + float(reach[pass]);
                    float u1 = int(e) >= n ? float(image.w) : run.charX[e] + float(reach[pass]);
                    SDL_FPoint q[4] = {{at.x + u0, at.y},
                                       {at.x + u1, at.y},
                                       {at.x + u1, at.y + float(image.h)},
                                       {at.x + u0, at.y + float(image.h)}};
                    if (key.perGlyph) {
                        // Turn the glyph about its centre on the line, then move it onto the arc.
                        SDL_FPoint pivot{cx + left + run.x + run.advance / 2, cy + middle};
                        auto place = TextCurve::Place(pivot.x - cx, line.width, arc);
                        float rad = place.angle * std::numbers::pi_v<float> / 180;
                        float cs = std::cos(rad), sn = std::sin(rad);
                        for (auto& p : q) {
                            float dx = p.x - pivot.x, dy = pivot.y - p.y; // y up
                            float rx = dx * cs - dy * sn, ry = dx * sn + dy * cs;
                            p = {pivot.x + place.offset.x + rx, pivot.y - place.offset.y - ry};
                        }
                    }
                    DrawPart(r, image, u0, u1, q, col);
                    c = e;
                }
            }
        }
    }
}

} // namespace host
