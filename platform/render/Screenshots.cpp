// Pictures and screenshots: a camera drawn into a texture, the frame's pixels, and the PNG writer.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/TextDrawing.h"

namespace host {

namespace {
Texture FromSurface(SDL_Surface* s, bool opaque) {
    auto t = MakeTexture(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(s->h - 1 - y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            t->SetPixel(x, y, Color32{p[0], p[1], p[2], opaque ? Uint8(255) : p[3]});
        }
    }
    return t;
}
} // namespace

Texture Graphics::RenderCamera(const Camera& camera) {
    int w = Screen::width(), h = Screen::height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return MakeTexture(w, h);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // A camera lives in a host, and every host has its drawing module and its fonts.
        DrawScene(r, w, h, &camera, nullptr, *Host::Current().RequireModule<Graphics>().fonts_);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
    }
    Texture t = FromSurface(s, true);
    SDL_FreeSurface(s);
    return t;
}

Texture Graphics::ReadPixels() const {
    if (!surface_) return MakeTexture(0, 0);
    if (renderer_) SDL_RenderFlush(renderer_);
    return FromSurface(surface_, false);
}

Color32 Graphics::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    if (renderer_) SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) +
                     std::size_t(surface_->h - 1 - y) * surface_->pitch + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) const {
    Texture t = ReadPixels();
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".bmp") {
        if (!surface_ || SDL_SaveBMP(surface_, file.c_str()) != 0) {
            Log::Error("screenshot not written: " + file.string());
            return false;
        }
        return true;
    }
    if (!WritePng(file, *t)) {
        Log::Error("screenshot not written: " + file.string());
        return false;
    }
    return true;
}

// --- a small PNG writer: 8-bit RGB, zlib "stored" blocks (no compression needed) ----------

namespace {
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(std::uint8_t(v >> s));
}
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()));
}
} // namespace

bool WritePng(const std::filesystem::path& file, const TextureData& image) {
    int w = image.width(), h = image.height();
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(h) * (std::size_t(w) * 3 + 1));
    for (int y = h - 1; y >= 0; --y) { // PNG rows run top to bottom
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            Color32 c = image.GetPixel(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (auto v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - i);
        bool last = i + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(i), raw.begin() + std::ptrdiff_t(i + n));
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, std::uint32_t(w));
    Put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    std::ofstream f(file, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

} // namespace host
