#pragma once
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

class SpawnItem;

// An event at a fraction of a progress bar, with its marker.
class ProgressEvent {
public:
    virtual ~ProgressEvent() = default;

    float _normalizedValue = 0;
    host::Event<> OnEvent;
    host::Ref<host::RectTransform> _eventView;
    host::Ref<host::RectTransform> _parent;

    host::RectTransform* EventView() const { return _eventView.get(); }
    float normalizedValue() const { return _normalizedValue; }

    // A marker is made from `prefab` under `parent` when one is given.
    virtual void Init(host::RectTransform* prefab, host::RectTransform* parent, float normalizedValue);
    virtual void Init(float normalizedValue);

    void Position();
    // Whether the event lies at or before `normalizedValue`.
    bool ChackeEvent(float normalizedValue) const;
    void Execute() { OnEvent.Raise(); }
};

// An event that hands its item template to its handler.
class RoadEvent : public ProgressEvent {
public:
    RoadEvent(std::function<void(SpawnItem*)> handler, host::Ref<SpawnItem> item, host::Sprite sprite);

    host::Sprite eventImage;

    void Init(host::RectTransform* prefab, host::RectTransform* parent, float normalizedValue) override;
    using ProgressEvent::Init;
};

class SimpleProgressEvent : public ProgressEvent {
public:
    explicit SimpleProgressEvent(std::function<void()> action);
};
