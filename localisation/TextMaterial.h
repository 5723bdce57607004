#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

// The look of a rich text beyond its colour: named properties, keywords, outline. Held by
// value, so every copy is its own and nothing is left behind when it is replaced.
struct FontMaterial {
    std::string mainTexture;
    std::map<std::string, float> floats;
    std::map<std::string, host::Color> colors;
    std::set<std::string> keywords;
    host::Color outlineColor = host::Color::black();
    float outlineWidth = 0;

    void EnableKeyword(const std::string& k) { keywords.insert(k); }
    void DisableKeyword(const std::string& k) { keywords.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) > 0; }
    bool operator==(const FontMaterial&) const = default;
};

// The material of the rich text on the same object.
class TextMaterial : public host::Component {
public:
    FontMaterial fontMaterial; // shared font material, material and font material in one
    bool overlay = false;      // the text's overlay flag
    int redraws = 0;           // times the text was marked for redraw

    void SetMaterial(const FontMaterial& m);
    // Hands the material's outline and underlay to the rich text drawn on this object.
    void Apply();
    void SetVerticesDirty() { ++redraws; }

    // The one on `object`, added when missing.
    static TextMaterial& Of(host::SceneObject& object);
};
