#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"

struct CharacterBounds {
    host::Vector2 bottomLeft, topRight, center; // world space
};

// Where characters and words of a laid-out rich text sit.
class TextFinder {
public:
    static CharacterBounds getTextInfo(const host::RichText& text, int index);
    static int getWordIndexInString(const std::string& text, const std::string& word);
    static host::Vector2 getWordMiddlePoint(const host::RichText& text, const std::string& word,
                                            float& distance);
    // The sum of the laid-out characters' widths.
    static float GlyphWidths(const host::RichText& text);
    TextFinder() = delete;
};

// A text laid along an arc (the arc angle is the drawn curve's).
class CurvedText : public host::TextCurve {
public:
    float radius = 38.9f;
    int rebuilds = 0;
    void Rebuild() { ++rebuilds; }
};

// Puts an object on the word "Cars" of a text.
class ConnectToText : public host::Component {
public:
    host::Ref<host::RichText> tmp_text;
    host::Ref<host::Transform> connectObject;
    bool updated = false;

    void OnStart() override;
    void OnLateFrame() override;

private:
    void Place();
};

// Keeps a UI rectangle beside one character of the text, counted from the end.
class ConnectedText : public host::Component {
public:
    host::Ref<host::RichText> text;
    host::Vector3 margine;
    int index = 0;
    host::Ref<host::RectTransform> rectTransform;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    std::string laidOut_;
};

// Fits a curved text's arc to the length of its text.
class CircledTextResponsivity : public host::Component {
public:
    host::Ref<CurvedText> curved;
    host::Ref<host::RichText> text;
    bool hasLayout = false; // the layout info was taken at the first render
    float arcDegrees = 29;
    float characterBoundsSize = 25;
    float size = 0;

    void OnCreate() override;
    void OnLateFrame() override; // before the text is drawn
    void OnDestroy() override;
    void Refresh();

private:
    void ScheduleRefresh();
    host::Event<>::Token subscription_ = 0;
};

// Colours each word of a text.
class ColorizeTextWord : public host::Component {
public:
    static constexpr float arcDegrees = 132;

    bool circled = false;
    std::vector<host::Color> colors;
    host::Ref<CurvedText> curved;
    host::Ref<host::RichText> text;
    bool hasLayout = false;
    std::vector<std::string> names;           // authored English names
    std::vector<std::string> translatedNames; // lower-cased translations, filled once
    float characterBoundsSize = 18.85812f;
    float size = 0;
    bool isFrench = false;
    // Four byte colours per laid-out character, as last pushed to the renderer.
    std::vector<std::array<host::Color32, 4>> vertexColors;

    void SetColorAlpha(float a);
    static std::string ToLower(const std::string& name);
    void Colorize();

    void OnStart() override;
    void OnLateFrame() override; // before the text is drawn
    void OnDestroy() override;

private:
    void OnLanguage();
    void Refresh();
    host::Event<>::Token subscription_ = 0;
};

// Hides its object when the app does not start in English.
class OnlyForEnglish : public host::Component {
public:
    void OnStart() override;
};

class TextBorder : public host::Component {
public:
    host::Ref<host::RichText> text;
    host::Color color;
    void OnStart() override;
};

class Text3dSort : public host::Component {
public:
    int sort = 0;
    host::Ref<host::RichText> meshRenderer;
    void OnFrame() override;
};

// Authored settings only; nothing happens at run time.
class TextMeshOverlay : public host::Component {
public:
    host::Ref<host::RichText> text;
    host::Color color;
    std::string shader;
    host::Vector2 offset{3, 3};
    bool updated = false;
    bool enableUnderlay = false;
};
