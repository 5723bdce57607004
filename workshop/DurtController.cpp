#include "workshop/DurtController.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

void DurtController::InitTexture() {
    object().SetActive(true);
    if (auto* r = GetComponent<host::SpriteRenderer>()) r->color = host::Color::white();
}
