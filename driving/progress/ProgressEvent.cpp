/*
 * Places an event at a fraction of a bar and runs its handler on request. Init makes the marker,
 * stores the fraction and positions the marker over the parent; the owner later asks ChackeEvent
 * whether the fraction is reached and calls Execute.
 */
#include "driving/progress/ProgressEvent.h"

#include <limits>

#include "driving/spawning/SpawnItem.h"
#include "platform/core/Host.h"
#include "platform/ui/Ui.h"

void ProgressEvent::Init(host::RectTransform* prefab, host::RectTransform* parent, float normalizedValue) {
    if (prefab) {
        host::SceneObject& marker =
            host::Instantiate(prefab->object(), parent ? &parent->transform() : nullptr);
        _eventView = marker.GetComponent<host::RectTransform>();
    }
    // The fraction and the parent must both be stored before Position reads them.
    Init(normalizedValue);
    if (parent) _parent = parent;
    Position();
}

void ProgressEvent::Init(float normalizedValue) {
    _normalizedValue = normalizedValue;
}

void ProgressEvent::Position() {
    host::RectTransform* parent = _parent.get();
    host::RectTransform* view = _eventView.get();
    if (!parent || !view) return;
    host::Vector3 p = parent->transform().position();
    float width = parent->rect().width * parent->transform().lossyScale().x;
    // The parent's position counts as its middle: with a width of 400, a fraction of 0.25 lies 100
    // to the left and 1 lies 200 to the right.
    view->transform().SetPosition({p.x + width * (_normalizedValue - 0.5f), p.y, 0});
}

bool ProgressEvent::ChackeEvent(float normalizedValue) const {
    // Below the smallest positive float means zero or less, so an event exactly at the given value
    // counts as reached.
    return _normalizedValue - normalizedValue < std::numeric_limits<float>::denorm_min();
}

RoadEvent::RoadEvent(std::function<void(SpawnItem*)> handler, host::Ref<SpawnItem> item, host::Sprite sprite)
    : eventImage(std::move(sprite)) {
    OnEvent.Add([handler = std::move(handler), item] {
        if (handler) handler(item.get());
    });
}

void RoadEvent::Init(host::RectTransform* prefab, host::RectTransform* parent, float normalizedValue) {
    ProgressEvent::Init(prefab, parent, normalizedValue);
    host::RectTransform* view = _eventView.get();
    if (!view) return;
    // An event without a picture keeps the marker's own.
    if (eventImage && view->transform().childCount() > 0)
        if (auto* image = view->transform().GetChild(0)->object().GetComponent<host::Image>())
            image->sprite = eventImage;
    // A marker copied from an inactive template would otherwise stay hidden.
    view->object().SetActive(true);
}

SimpleProgressEvent::SimpleProgressEvent(std::function<void()> action) {
    OnEvent.Add([action = std::move(action)] {
        if (action) action();
    });
}
