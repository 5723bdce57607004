// Text drawing: fonts with a fallback list, laid-out texts kept as textures, outline, underlay,
// per-character colours and curved lines.
#include "platform/render/TextDrawing.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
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

std::string EncodeUtf8(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Grows (max filter) and then blurs (two box passes) a surface's alpha, in place on a copy
// with room around it; colour channels become white.
SDL_Surface* ShadowOf(SDL_Surface* glyphs, int grow, int blur) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return nullptr;
    int pad = grow + 2 * blur;
    int w = src->w + 2 * pad, h = src->h + 2 * pad;
    std::vector<Uint8> a(std::size_t(w) * std::size_t(h), 0), tmp(a.size(), 0);
    for (int y = 0; y < src->h; ++y) {
        auto* row = static_cast<const Uint8*>(src->pixels) + std::size_t(y) * std::size_t(src->pitch);
        for (int x = 0; x < src->w; ++x)
            a[std::size_t(y + pad) * std::size_t(w) + std::size_t(x + pad)] = row[x * 4 + 3];
    }
    SDL_FreeSurface(src);
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    // A square max filter is separable: rows, then columns.
    if (grow > 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8 m = 0;
                for (int k = std::max(0, x - grow); k <= std::min(w - 1, x + grow); ++k)
                    m = std::max(m, a[at(k, y)]);
                tmp[at(x, y)] = m;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8 m = 0;
                for (int k = std::max(0, y - grow); k <= std::min(h - 1, y + grow); ++k)
                    m = std::max(m, tmp[at(x, k)]);
                a[at(x, y)] = m;
            }
    }
    for (int pass = 0; pass < 2 && blur > 0; ++pass) {
        int n = 2 * blur + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = x - blur; k <= x + blur; ++k)
                    if (k >= 0 && k < w) sum += a[at(k, y)];
                tmp[at(x, y)] = Uint8(sum / n);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = y - blur; k <= y + blur; ++k)
                    if (k >= 0 && k < h) sum += tmp[at(x, k)];
                a[at(x, y)] = Uint8(sum / n);
            }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + std::size_t(y) * std::size_t(out->pitch);
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = a[at(x, y)];
        }
    }
    return out;
}

struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

TextImage ImageOf(SDL_Renderer* r, SDL_Surface* s) {
    TextImage image;
    if (!s) return image;
    image.texture = SDL_CreateTextureFromSurface(r, s);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    image.w = s->w;
    image.h = s->h;
    SDL_FreeSurface(s);
    return image;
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
    struct Layout {
        std::vector<Line> lines;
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
                    if (i->texture) SDL_DestroyTexture(i->texture);
        layout.lines.clear();
    }

    // The face a text's font name asks for; the fallback list's first when unknown.
    int FaceNamed(const std::string& name) {
        if (!Open()) return 0;
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i].name == name) return int(i);
        return 0;
    }

    // The laid-out text: from the cache when `keep` (the owner's own renderer), else made
    // for this draw only (`made` then owns it).
    const Layout* LayoutOf(SDL_Renderer* r, const Key& key, bool keep, Layout& made) {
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
        Layout layout = Build(r, key);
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
                fonts_[{int(faces_.size()) - 1, 16, false, 0}] = probe;
            }
        }
        if (faces_.empty()) {
            failed_ = true;
            Log::Warning("text: no font found; texts are not drawn");
            return false;
        }
        return true;
    }

    TTF_Font* Font(int face, int px, bool bold, int outline) {
        px = std::clamp(px, 1, 400);
        FontKey key{face, px, bold, outline};
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        const Face& f = faces_[std::size_t(face)];
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
        if (font) {
            if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            if (outline > 0) TTF_SetFontOutline(font, outline);
        }
        fonts_[key] = font;
        return font;
    }

    // The first face, from the text's own, that has the character; the text's own face
    // (showing its missing-glyph box) when none has.
    int FaceFor(char32_t c, int own) {
        if (TTF_GlyphIsProvided32(Font(own, 16, false, 0), c)) return own;
        for (int i = 0; i < int(faces_.size()); ++i)
            if (i != own && TTF_GlyphIsProvided32(Font(i, 16, false, 0), c)) return i;
        return own;
    }

    Layout Build(SDL_Renderer* r, const Key& key) {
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
            TTF_Font* primary = Font(key.face, key.px, key.bold, 0);
            line.ascent = primary ? TTF_FontAscent(primary) : key.px;
            line.height = primary ? TTF_FontHeight(primary) : key.px;
            for (std::size_t k = 0; k < cuts.size(); ++k) {
                std::size_t from = cuts[k].first, to = k + 1 < cuts.size() ? cuts[k + 1].first : cps.size();
                TTF_Font* font = Font(cuts[k].second, key.px, key.bold, 0);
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
                    SDL_Surface* s =
                        TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
                    if (s && key.underlay) run.shadow = ImageOf(r, ShadowOf(s, key.grow, key.blur));
                    run.fill = ImageOf(r, s);
                    if (key.outline > 0)
                        if (TTF_Font* o = Font(cuts[k].second, key.px, key.bold, key.outline))
                            run.outline = ImageOf(
                                r, TTF_RenderUTF8_Blended(o, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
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

    // Texts not drawn for a while (a counter that changed, a closed panel) let their textures go.
    void Sweep(long long frame) {
        swept_ = frame;
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            if (frame - it->second.used > 120) {
                Destroy(it->second);
                it = layouts_.erase(it);
            } else
                ++it;
        }
    }

    struct FontKey {
        int face, px;
        bool bold;
        int outline;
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
void DrawPart(SDL_Renderer* r, const TextImage& image, float u0, float u1, const SDL_FPoint (&q)[4],
              const SDL_Color (&c)[4]) {
    if (!image.texture || u1 <= u0) return;
    bool upright = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f;
    bool oneColour = true;
    for (int i = 1; i < 4; ++i)
        oneColour = oneColour && std::memcmp(&c[i], &c[0], sizeof(SDL_Color)) == 0;
    if (upright && oneColour) {
        SDL_SetTextureColorMod(image.texture, c[0].r, c[0].g, c[0].b);
        SDL_SetTextureAlphaMod(image.texture, c[0].a);
        SDL_Rect src{int(std::lround(u0)), 0, int(std::lround(u1 - u0)), image.h};
        SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderCopyF(r, image.texture, &src, &dst);
        return;
    }
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(image.texture, 255);
    float a = u0 / float(image.w), b = u1 / float(image.w);
    const SDL_FPoint uv[4] = {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{q[i], c[i], uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, image.texture, v, 4, indices, 6);
}

} // namespace

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;
void FontCache::DropTextures() {
    impl_->DropTextures();
}

void DrawText(SDL_Renderer* r, FontCache& cache, const RichText& text, float cx, float cy, float px,
              bool keep) {
    FontCache::Impl& fonts = cache.impl();
    if (text.text.empty() || px < 2) return;
    auto* curve = text.object().GetComponent<TextCurve>();
    float arc = curve ? curve->arcDegrees : 0;
    float scale = px / std::max(text.fontSizeUsed(), 1.0f); // pixels per text unit
    FontCache::Impl::Key key;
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
    FontCache::Impl::Layout made;
    const FontCache::Impl::Layout* layout = fonts.LayoutOf(r, key, keep, made);
    struct Drop {
        FontCache::Impl::Layout& layout;
        ~Drop() { FontCache::Impl::Destroy(layout); }
    } drop{made}; // what was made for this draw only
    if (!layout) return;

    Color32 base(text.color);
    int count = 0;
    for (const auto& line : layout->lines)
        for (const auto& run : line.runs)
            count = std::max(count, run.firstChar + int(run.charX.size()));
    const bool perCharacter = !text.vertexColors.empty() && int(text.vertexColors.size()) >= count;
    const float alpha = float(base.a) / 255;
    const SDL_Color outline = Tint(Color32(text.outlineColor), alpha);
    const SDL_Color shadow = Tint(Color32(text.underlayColor), alpha);
    const SDL_FPoint shift{text.underlayOffset.x * scale, -text.underlayOffset.y * scale};

    // Underlays under every outline, outlines under every face, so neighbours never cover a face.
    for (int pass = 0; pass < 3; ++pass) {
        const float lines = float(layout->lines.size());
        for (std::size_t l = 0; l < layout->lines.size(); ++l) {
            const auto& line = layout->lines[l];
            float middle = cy + (float(l) - (lines - 1) / 2) * px;
            float left = cx - line.width / 2;
            float baseline = middle - float(line.height) / 2 + float(line.ascent);
            for (const auto& run : line.runs) {
                const TextImage& image = pass == 0 ? run.shadow : pass == 1 ? run.outline : run.fill;
                if (!image.texture) continue;
                // Where the run's face image would sit on a straight line, and how far it reaches
                // past the glyphs' own box.
                float reach = pass == 0 ? float(key.grow + 2 * key.blur) : pass == 1 ? float(key.outline) : 0;
                SDL_FPoint at{left + run.x - reach, baseline - float(run.ascent) - reach};
                if (pass == 0) at = {at.x + shift.x, at.y + shift.y};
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
                    float u0 = c == 0 ? 0 : run.charX[c] + reach;
                    float u1 = int(e) >= n ? float(image.w) : run.charX[e] + reach;
                    SDL_FPoint q[4] = {{at.x + u0, at.y},
                                       {at.x + u1, at.y},
                                       {at.x + u1, at.y + float(image.h)},
                                       {at.x + u0, at.y + float(image.h)}};
                    if (key.perGlyph) {
                        // Turn the glyph about its centre on the line, then move it onto the arc.
                        SDL_FPoint pivot{left + run.x + run.advance / 2, middle};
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
