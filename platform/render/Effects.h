// Drawing of particles, skeletal figures and trails, in SDL's pixel space.
#pragma once
#include <functional>

#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class ParticleSystem;
class Skeleton;
class TrailRenderer;
} // namespace host

namespace host::draw {

using ToScreen = std::function<SDL_FPoint(Vector3)>;
using TextureOf = std::function<SDL_Texture*(const Texture&)>;

// A round dot fading out to its edge, the look of a particle without a texture.
const Texture& SoftDot();

// Every live particle of the system in one batch.
void DrawParticles(SDL_Renderer* r, const ParticleSystem& system, const ToScreen& toScreen,
                   const TextureOf& textureOf);
// The skeleton's attachments on their posed bones, in its attachment order.
void DrawSkeleton(SDL_Renderer* r, const Skeleton& skeleton, const ToScreen& toScreen,
                  const TextureOf& textureOf);
void DrawTrail(SDL_Renderer* r, const TrailRenderer& trail, const ToScreen& toScreen);

} // namespace host::draw
