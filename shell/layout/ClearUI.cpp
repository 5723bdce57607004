/*
 * Lays out the bar from the safe area and the buttons active at that moment. The start does one
 * pass and stores the screen state it was made for; each late frame compares that state and
 * repeats the pass only on a difference. Losing focus briefly switches the shown children off,
 * then restores them and sorts again.
 */
#include "shell/layout/ClearUI.h"

#include <memory>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/render/Screen.h"

using namespace host;

void ClearUI::OnStart() {
    safeRect = Screen::safeArea();
    offset = 165;
    SortUI();
    sorted_ = Current();
    if (transform().childCount() > 0) {
        if (!backgroundImage) backgroundImage = transform().GetChild(0)->object().GetComponent<Image>();
        if (auto* img = backgroundImage.get()) img->color.a = 0;
    }
}

void ClearUI::SortUI() {
    std::vector<RectTransform*> active;
    for (auto& b : interfaceButtons)
        if (auto* r = b.get(); r && r->object().activeInHierarchy()) active.push_back(r);
    if (active.empty()) return;
    RectTransform& first = *active[0];
    float safeBottom = safeRect.y;
    Vector3 p = first.transform().position();
    // With a safe bottom of 40, a height of 200 and a scale of 0.5, y is 40 + 200 * 0.5 * 0.6 =
    // 100. The factor 0.6 leaves a tenth of the height as a gap below a centred pivot.
    p.y = safeBottom + first.rect().height * first.transform().lossyScale().x * 0.6f;
    first.transform().SetPosition(p);
    // With fewer than four active buttons only the first is moved.
    if (active.size() < 4) return;
    float b = first.size().y;
    if (auto* bg = background.get()) {
        float bgScale = bg->transform().lossyScale().x;
        // The safe bottom is divided by the scale to reach local units: 40 / 0.5 + 200 * 1.2 =
        // 320, which is 160 in world units. A centre at 80 then puts the lower edge at 0.
        float height = (bgScale != 0 ? safeBottom / bgScale : 0) + first.rect().height * 1.2f;
        bg->SetSize({bg->size().x, height});
        Vector3 at = bg->transform().position();
        bg->transform().SetPosition({float(Screen::width()) / 2, height * bgScale / 2, at.z});
    }
    // Taken before the loop squares the first button, so the spacing follows its old width. A
    // width of 200 gives 220, and four buttons land at -330, -110, 110 and 330.
    offset = first.size().x * 1.1f;
    float y = first.anchoredPosition().y;
    float n = float(active.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        active[i]->SetSize({b, b});
        active[i]->SetAnchoredPosition({offset * (float(i) - (n - 1) / 2), y});
    }
}

ClearUI::Layout ClearUI::Current() const {
    return {Screen::width(), Screen::height(), Screen::safeArea(), transform().lossyScale().x};
}

void ClearUI::OnLateFrame() {
    Layout now = Current();
    // Showing or hiding a button does not alter this state, so such a change needs its own SortUI
    // call.
    if (now == sorted_) return;
    sorted_ = now;
    safeRect = now.safe;
    SortUI();
}

void ClearUI::OnAppFocus(bool focused) {
    if (focused) return;
    // Only the children that are shown now come back: a hidden button stays hidden.
    auto toggled = std::make_shared<std::vector<Ref<SceneObject>>>();
    for (int i = 0; i < transform().childCount(); ++i) {
        SceneObject& child = transform().GetChild(i)->object();
        if (child.transform().localScale().x > 0 && child.activeSelf()) {
            toggled->push_back(child);
            child.SetActive(false);
        }
    }
    Ref<ClearUI> self(*this);
    Animation::AnimationController().WaitFor(
        *this,
        [self, toggled] {
            for (auto& c : *toggled)
                if (auto* o = c.get()) o->SetActive(true);
            if (auto* s = self.get()) s->SortUI();
        },
        0.001f);
}
