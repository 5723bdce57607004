#pragma once
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// Small steps every content builder takes.
namespace content {

inline host::SceneObject& Child(host::SceneObject& parent, const std::string& name, host::Vector3 at = {}) {
    host::SceneObject& o = host::SceneObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// A sprite renderer with a plain shape of `size` world units.
inline host::SpriteRenderer& Sprite(host::SceneObject& o, const std::string& name, host::Vector2 size,
                                    host::Color tint, host::SpriteShape shape = host::SpriteShape::Box,
                                    int order = 0) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = host::MakeSprite(name, size, tint, shape);
    r.sortingOrder = order;
    return r;
}

// The first `T` in the template at `path`, inactive children included; none without the
// template or the component.
template <class T> T* FromTemplate(const std::string& path) {
    host::SceneObject* t = host::assets().LoadTemplate(path);
    return t ? t->GetComponentInChildren<T>(true) : nullptr;
}

} // namespace content
