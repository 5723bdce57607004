#include "localisation/TextMaterial.h"

#include "platform/core/SceneObject.h"

TextMaterial& TextMaterial::Of(host::SceneObject& object) {
    if (auto* m = object.GetComponent<TextMaterial>()) return *m;
    return object.AddComponent<TextMaterial>();
}
