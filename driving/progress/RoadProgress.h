#pragma once
#include "driving/progress/ProgressBar.h"
#include "driving/road/IndefeniteController.h"
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "driving/progress/ProgressEvent.h"
#include "driving/progress/ProgressGameEventIteam.h"
#include "driving/scene/IInitable.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Thrown by SetRoadEvent and SetEvent for an item whose kind has no registered handler.
class MissingProgressEvent : public std::logic_error {
public:
    MissingProgressEvent() : std::logic_error("Event is missing") {}
};

// How far the car has driven along a level length; fires the progress events placed at
// equal fractions of it when the car reaches them.
class RoadProgress : public host::Component, public IInitable {
public:
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<ProgressBar> progressBar; // authored, may be absent
    float startOffset = 0;
    float _maxValue = 0;
    std::vector<std::shared_ptr<RoadEvent>> roadEvents;
    bool _activated = false;
    float _lastPosition = 0;
    bool _inUpdate = false;
    bool _active = true;
    bool applyOnStart = true;
    bool addEventsToGame = true;
    bool startOnStart = false;
    std::vector<std::shared_ptr<ProgressEvent>> progressEvents;
    std::vector<ProgressEventsCase> progressEventsCases;

    float value() const { return value_; }
    void value(float v) { value_ = v; }
    float normalizedValue() const { return normalizedValue_; }
    void normalizedValue(float v) { normalizedValue_ = v; }

    void Initialize(const InitData& initData) override;
    void AddEventCase(std::function<void(SpawnItem*)> OnProgressEnter, ProgressEventType type);
    // Throws MissingProgressEvent for an item whose kind has no case (or is None).
    void SetRoadEvent(const std::vector<ProgressGameEventIteam>& progressGameEventIteams);
    void SetEvent(const ProgressGameEventIteam& progressGameEventIteam);
    void StartProgress(float lenght);
    void Reset();
    // Creates `spawnItem` on the road ahead and returns its M component.
    template <class M> M* SpawnIteam(SpawnItem& spawnItem);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void GenerateLevel(float lenght);
    void UpdateEvents();
    void EventCheck(float normalizedValue);
    void FollowCarChanges();
    SpawnItem* SpawnRoadIteam(SpawnItem& spawnItem);
    float CarX() const;
    std::shared_ptr<RoadEvent> MakeEvent(const ProgressGameEventIteam& item) const;
    void RemoveMarkers();

    float value_ = 0;
    float normalizedValue_ = 0;
    bool following_ = false;
    std::vector<host::Ref<host::RectTransform>> markers_; // what this progress put on the bar
};

template <class M> M* RoadProgress::SpawnIteam(SpawnItem& spawnItem) {
    SpawnItem* item = SpawnRoadIteam(spawnItem);
    return item ? item->object().template GetComponent<M>() : nullptr;
}
