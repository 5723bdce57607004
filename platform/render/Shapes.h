// Filled shapes and textured quads in SDL's pixel space, shared by the scene drawing.
#pragma once
#include <cstddef>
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
// Four corners counter-clockwise from the texture's bottom left, the colour multiplied by the tint.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color color);
// A simple (maybe concave) polygon.
void FillSimplePolygon(SDL_Renderer* r, std::vector<SDL_FPoint> pts, SDL_Color color);
void Quad(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);

// An SDL texture of a picture (the renderer's own; the caller destroys it).
SDL_Texture* CreateSdlTexture(SDL_Renderer* r, const Texture& t);

} // namespace host::draw
