/*
 * Keeps a font material on a text's scene object and copies its outline and underlay into the
 * RichText beside it. SetMaterial stores a copy and calls Apply; code that edits fontMaterial
 * directly has to call Apply itself before the text changes.
 */
#include "localisation/TextMaterial.h"

#include "platform/core/SceneObject.h"
#include "platform/text/RichText.h"

TextMaterial& TextMaterial::Of(host::SceneObject& object) {
    if (auto* m = object.GetComponent<TextMaterial>()) return *m;
    return object.AddComponent<TextMaterial>();
}

void TextMaterial::SetMaterial(const FontMaterial& m) {
    fontMaterial = m;
    Apply();
}

void TextMaterial::Apply() {
    auto* t = object().GetComponent<host::RichText>();
    if (!t) return;
    const FontMaterial& m = fontMaterial;
    // Looks a property up by name; a material that lacks it yields the fallback.
    auto number = [&m](const char* name, float otherwise) {
        auto it = m.floats.find(name);
        return it == m.floats.end() ? otherwise : it->second;
    };
    t->outlineColor = m.outlineColor;
    t->outlineWidth = m.outlineWidth;
    t->underlay = m.IsKeywordEnabled("UNDERLAY_ON");
    // Without this entry the text keeps the underlay colour it already has.
    if (auto it = m.colors.find("_mUnderlayColor"); it != m.colors.end()) t->underlayColor = it->second;
    // The shader's offsets push the shadow right and down, as a drop shadow falls.
    t->underlayOffset = {number("_VertexOffsetXPersonal", 0), -number("_VertexOffsetYPersonal", 0)};
    t->underlayDilate = number("_UnderlayDilate", 0);
    t->underlaySoftness = number("_UnderlaySoftness", 0);
}
