/*
 * Lays out a tree of nested blocks, each placing its children in a row or column and resizing by
 * its recorded share of the parent. Init links the tree and CalculateSize records the share in
 * factor. Blocks flagged as parent then drive the layout at start and every late frame, and
 * UpdateChildes carries it down to the rest.
 */
#include "shell/layout/UIBlock.h"

#include <cmath>

#include "platform/core/Host.h"
#include "platform/render/Screen.h"

using namespace host;

namespace {
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
} // namespace

RectTransform* UIBlock::Rect() const {
    if (auto* r = rectTransform.get()) return r;
    return GetComponent<RectTransform>();
}

float UIBlock::CanvasScale() const {
    auto* c = canvas.get();
    return c ? c->transform().localScale().x : 1.0f;
}

float UIBlock::CanvasScaleFactor() const {
    auto* c = canvas.get();
    return c && c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
}

Vector2 UIBlock::CanvasPixelSize() const {
    return {float(Screen::width()), float(Screen::height())};
}

Vector2 UIBlock::size() const {
    auto* r = Rect();
    if (!r) return {0, 0};
    Vector2 s = r->size();
    Vector3 own = transform().localScale();
    float c = CanvasScale();
    return {s.x * c * own.x, s.y * c * own.y};
}

Vector2 UIBlock::position() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

void UIBlock::position(Vector2 p) {
    transform().SetPosition({p.x, p.y, 0});
}

void UIBlock::SetBlockVector() {
    // The horizontal axis points left, so sizes projected on it are negative; the signs in the
    // other methods depend on this.
    vector = blockType == BlockType::Horizontal ? Vector2{-1, 0} : Vector2{0, 1};
}

float UIBlock::ParentSize(const UIBlock& p) {
    float s = std::fabs(Dot(p.size(), p.vector));
    // A parent with no extent along its axis is measured as the whole screen.
    if (s == 0) s = std::fabs(Dot(p.CanvasPixelSize(), p.vector));
    return s;
}

void UIBlock::UpdateSize() {
    auto* p = parentBlock.get();
    if (!updateSize || !p) return;
    float width = Dot(size(), {-1, 0});
    // A block without width has nothing to resize by.
    if (width == 0) return;
    // For a horizontal block both factor and width are negative, so the result is positive. A
    // block 200 wide with factor -0.25 in a parent grown to 1000 gets 1000 * -0.25 / -200 = 1.25.
    RelateveResize(ParentSize(*p) * factor / width);
}

void UIBlock::RelateveResize(float f) {
    float c = CanvasScale();
    if (c == 0 || scale == 0) return;
    // size() already includes the canvas scale, so it is divided out before the rectangle is set.
    float g = scale * f / c;
    if (auto* r = Rect()) r->SetSize(size() * g);
    tempOffset = offset / (c * scale);
}

void UIBlock::UpdateChildes() {
    Vector2 axis = vector;
    bool centring = false;
    if (lineAlignment == TextAlignment::Right) axis = axis * -1.0f;
    if (lineAlignment == TextAlignment::Center) centring = true;
    float half = 0;
    for (auto& c : childBlocks)
        if (auto* child = c.get()) half += Dot(child->size(), axis);
    half /= 2;
    const float h = Dot(size(), axis) / 2;
    // Reverses the run together with the axis. In a block 1000 wide at 0, children taking 100 each
    // sit at 450, 350 and so on; with Right they start at -450 and move the other way. Columns
    // start at the top unless reversed.
    const float d = axis.y - axis.x;
    const float sf = CanvasScaleFactor();
    float run = 0;
    for (auto& c : childBlocks) {
        auto* child = c.get();
        if (!child) continue;
        Vector2 cs = child->size();
        Vector3 lossy = child->transform().lossyScale();
        float w = (cs.x * lossy.x / sf + child->tempPedding) * axis.x +
                  (cs.y * lossy.y / sf + child->tempPedding) * axis.y;
        Vector2 p = position() + (axis * h + axis * run - axis * (w / 2)) * d;
        // Moves the run from the edge to the middle: two children of 100 go from 450 and 350 to 50
        // and -50.
        if (centring) p = p - (axis * h - axis * half);
        p = p + child->tempOffset;
        child->position(p);
        run -= w;
    }
    for (auto& c : childBlocks)
        if (auto* child = c.get()) {
            // A child needs its axis before its size, and its size before it places its own
            // children.
            child->SetBlockVector();
            child->UpdateSize();
            child->UpdateChildes();
        }
}

void UIBlock::Sort() {
    SetBlockVector();
    UpdateSize();
    UpdateChildes();
}

void UIBlock::OnStart() {
    if (parent) Sort();
}

void UIBlock::OnLateFrame() {
    if (parent) {
        SetBlockVector();
        UpdateChildes();
        UpdateSize();
    }
    // Set on every block, not just the driving ones, and after the layout above, so a new screen
    // height reaches the spacing in a later pass.
    tempPedding = CanvasPixelSize().y * pedding;
}

void UIBlock::Init() {
    rectTransform = GetComponent<RectTransform>();
    // Cleared so that a repeated call does not list children twice. A child without a UIBlock is
    // skipped along with everything below it.
    childBlocks.clear();
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* child = transform().GetChild(i)->object().GetComponent<UIBlock>()) {
            child->Init();
            child->parentBlock = *this;
            child->canvas = canvas;
            childBlocks.push_back(*child);
        }
}

void UIBlock::CalculateSize() {
    SetBlockVector();
    auto* p = parentBlock.get();
    if (!p) {
        factor = 1;
        return;
    }
    // ParentSize reads the parent's vector, so the parent needs its own axis set first. A
    // horizontal block 200 wide in a row of 800 gets -0.25.
    float ps = ParentSize(*p);
    factor = ps != 0 ? Dot(size(), vector) / ps : 1;
}
