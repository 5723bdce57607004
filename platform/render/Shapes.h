// Filled shapes and textured quads in SDL's pixel space, shared by the scene drawing.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

struct SDL_Color;
struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace host::draw {

SDL_Color ToSdl(Color c);
// A polygon cut to the drawing surface (with a small margin).
std::vector<SDL_Vertex> ClipToOutput(SDL_Renderer* r, const std::vector<SDL_Vertex>& in);
bool Offscreen(SDL_Renderer* r, const SDL_FPoint* pts, std::size_t n);
// A filled convex polygon, one rectangle a pixel row.
void FillPolygon(SDL_Renderer* r, const std::vector<SDL_FPoint>& points, SDL_Color color);
// Copies of a picture made once for the way it is drawn, so a frame copies them 1:1.
struct PreparedCopies {
    // The picture at exactly w x h pixels, flipped as SDL_RendererFlip bits ask, the tint
    // multiplied in (a tinted copy is far slower in SDL), or none; tells whether it is opaque.
    std::function<SDL_Texture*(int w, int h, int flip, SDL_Color tint, bool& opaque)> exact;
    // The picture turned and stretched onto the parallelogram through three corners (bottom
    // left, bottom right, top left of the picture), given in whole pixels from the corner of a
    // w x h box; or none.
    std::function<SDL_Texture*(const int (&corners)[6], int w, int h, SDL_Color tint)> warped;
};
// Four corners counter-clockwise from the texture's bottom left, the colour multiplied by the tint.
// With prepared copies, the quad is a 1:1 copy of one: SDL's software renderer blends that many
// times faster than it scales or rasterises textured triangles.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color color,
                  const PreparedCopies* copies = nullptr);
// A simple (maybe concave) polygon.
void FillSimplePolygon(SDL_Renderer* r, std::vector<SDL_FPoint> pts, SDL_Color color);
// Convex quads of one colour as one fill: the rows of their union, each pixel drawn once.
void FillQuads(SDL_Renderer* r, const std::vector<std::array<SDL_FPoint, 4>>& quads, SDL_Color color);
void Quad(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);

// An SDL texture of a picture (the renderer's own; the caller destroys it).
SDL_Texture* CreateSdlTexture(SDL_Renderer* r, const Texture& t);

} // namespace host::draw
