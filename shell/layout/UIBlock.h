#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/layout/UIPanel.h"

enum class BlockType { Horizontal = 0, Vertical = 1 };

// One block of an axis layout tree: a parent block lines up its child blocks along its axis
// and sizes them relative to itself.
class UIBlock : public host::Component {
public:
    bool fillBlock = false;
    bool parent = false; // this block drives the layout of its tree
    host::Ref<host::Canvas> canvas;
    BlockType blockType = BlockType::Horizontal;
    host::Ref<UIBlock> parentBlock;
    TextAlignment lineAlignment = TextAlignment::Left;
    float factor = 1;
    float pedding = 0; // extra spacing per child, as a fraction of the canvas height in pixels
    std::vector<host::Ref<UIBlock>> childBlocks;
    host::Vector2 offset, tempOffset;
    host::Ref<host::RectTransform> rectTransform;
    host::Vector2 vector;
    bool updateSize = false;
    float scale = 1;
    float tempPedding = 0;

    host::Vector2 position() const;
    void position(host::Vector2 p);
    host::Vector2 size() const;

    void Sort();
    void Init();
    void UpdateChildes();
    void RelateveResize(float factor);
    void CalculateSize(); // authoring command

    void OnStart() override;
    void OnLateFrame() override;

private:
    void SetBlockVector();
    void UpdateSize();
    float CanvasScale() const;
    float CanvasScaleFactor() const;
    host::Vector2 CanvasPixelSize() const;
    static float ParentSize(const UIBlock& p);
    host::RectTransform* Rect() const;
};
