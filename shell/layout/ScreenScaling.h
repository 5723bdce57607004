#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

// Scales its object between two scales by how the screen's whole-number aspect compares with
// an authored reference aspect.
class ScaleByScreenSize : public host::Component {
public:
    float width = 16, height = 9;       // authored reference aspect
    float startScale = 1, EndScale = 1; // authored

    void OnFrame() override;
};

// Sizes the title, the image block and the button of a slide page once.
class SliderScript : public host::Component {
public:
    host::Ref<host::RectTransform> title, images, cicles, button; // authored

    void OnStart() override;
};

// World bounds of the screen.
struct ScreenVector {
    float xStart = 0, xEnd = 0, yStart = 0, yEnd = 0;
    ScreenVector() = default;
    ScreenVector(float xStart, float xEnd, float yStart, float yEnd) { Update(xStart, xEnd, yStart, yEnd); }
    void Update(float xs, float xe, float ys, float ye) {
        xStart = xs;
        xEnd = xe;
        yStart = ys;
        yEnd = ye;
    }
};

// Maps screen percentages to world points through the main camera.
class ScreeenOperations {
public:
    host::Vector2 size;
    host::Vector2 referenceSize{1920, 1080};
    ScreenVector screenVector;
    host::Vector2 zeroPos;
    host::Vector2 delta;

    ScreeenOperations(host::Vector2 size, ScreenVector screenVector)
        : size(size), screenVector(screenVector) {}
    explicit ScreeenOperations(host::Vector2 size);

    void Update();
    void UpdateWithZeroPos();
    host::Vector2 GetPos(host::Vector2 pos) const;
};
