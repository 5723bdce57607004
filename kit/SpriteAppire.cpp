/*
 * Swaps in a random sprite and multiplies the authored scale by 0.8 to 1.1; without a renderer or
 * sprites it only removes itself.
 */
#include "kit/SpriteAppire.h"

#include "platform/core/Host.h"
#include "platform/math/Random.h"

using namespace host;

void SpriteAppire::OnStart() {
    if (spriteRenderer && !sprites.empty()) {
        spriteRenderer->sprite = sprites[Random::Range(0, int(sprites.size()))];
        spriteRenderer->transform().SetLocalScale(spriteRenderer->transform().localScale() *
                                                  Random::Range(0.8f, 1.1f));
    }
    Destroy(*this);
}
