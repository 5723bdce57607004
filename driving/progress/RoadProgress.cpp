/*
 * Measures how far the car has driven from a start offset and fires events spaced along that
 * distance. Handlers are registered by kind first, then SetRoadEvent or SetEvent binds items to
 * them, and StartProgress places the events and takes the car's position as zero. Each physics
 * step then updates the fraction and the bar and fires at most one event. A car change pauses the
 * measuring until the new car is in place.
 */
#include "driving/progress/RoadProgress.h"

#include <algorithm>
#include <string>

#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/ProgressBar.h"
#include "driving/road/IndefeniteController.h"
#include "driving/spawning/Spawner.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

namespace {
std::string TextOf(const IndefeniteController* road) {
    return road ? road->object().name : "null";
}
} // namespace

void RoadProgress::Initialize(const InitData& initData) {
    indefeniteController = GameModeApplyer::Cast<IndefeniteController>(initData);
    // The bar is a part of the scene, which a mode's template cannot name.
    if (!progressBar) progressBar = host::FindComponent<ProgressBar>(true);
    host::Log::Info(TextOf(indefeniteController.get()) + " indefeniteController");
}

void RoadProgress::AddEventCase(std::function<void(SpawnItem*)> OnProgressEnter, ProgressEventType type) {
    progressEventsCases.push_back({type, std::move(OnProgressEnter)});
}

std::shared_ptr<RoadEvent> RoadProgress::MakeEvent(const ProgressGameEventIteam& item) const {
    // The first case registered for a kind is used, and None is refused even if a case was added
    // for it. The event gets its own copy of the handler.
    if (item.type != ProgressEventType::None)
        for (const ProgressEventsCase& c : progressEventsCases)
            if (c.type == item.type)
                return std::make_shared<RoadEvent>(c.OnProgressEnter, item.sceneIteamPrefab,
                                                   item.eventSprite);
    throw MissingProgressEvent();
}

void RoadProgress::SetRoadEvent(const std::vector<ProgressGameEventIteam>& progressGameEventIteams) {
    // Building the list aside keeps the old roadEvents whole if a later item throws.
    std::vector<std::shared_ptr<RoadEvent>> events;
    for (const ProgressGameEventIteam& item : progressGameEventIteams)
        events.push_back(MakeEvent(item));
    roadEvents = std::move(events);
}

void RoadProgress::SetEvent(const ProgressGameEventIteam& progressGameEventIteam) {
    roadEvents = {MakeEvent(progressGameEventIteam)};
}

void RoadProgress::StartProgress(float lenght) {
    host::Log::Info("StartProgress");
    // This clears _activated, so GenerateLevel below starts from the car's current position
    // instead of carrying on the old distance.
    Reset();
    // Events left over from an earlier progress would fire again here and run their old
    // handlers a second time (a second gift or puzzle box); a new progress starts clean.
    progressEvents.clear();
    RemoveMarkers();
    // Firing the last event clears this flag, and without setting it again the physics step would
    // return at once.
    _active = true;
    GenerateLevel(lenght);
    UpdateEvents();
}

void RoadProgress::Reset() {
    _activated = false;
    _inUpdate = false;
    if (progressBar) progressBar->Reset();
    FollowCarChanges();
}

void RoadProgress::FollowCarChanges() {
    // Reset runs for each new progress, but the callbacks may be added only once: a second
    // OnCarChange callback would shift startOffset twice for one change.
    if (following_ || !indefeniteController) return;
    following_ = true;
    indefeniteController->OnCarChangeStart.Add(*this, [this] {
        // Keeps the old car's position, which GenerateLevel needs to carry the distance over.
        _lastPosition = CarX();
        _inUpdate = false;
    });
    indefeniteController->OnCarChange.Add(*this, [this](host::Transform*) { GenerateLevel(_maxValue); });
}

float RoadProgress::CarX() const {
    host::Transform* car = indefeniteController ? indefeniteController->Car() : nullptr;
    return car ? car->position().x : 0;
}

void RoadProgress::GenerateLevel(float lenght) {
    host::Log::Info("indefeniteController : " + TextOf(indefeniteController.get()));
    bool was = _activated;
    // Keeps the driven distance across a car change: with an offset of 100 and the old car at 300,
    // 200 are driven; a new car at 50 makes the offset -150, and 50 + 150 is again 200.
    if (_activated)
        startOffset += CarX() - _lastPosition;
    else
        startOffset = CarX();
    host::Log::Info(std::string("_activated : ") + (was ? "True" : "False"));
    _maxValue = lenght;
    _activated = true;
    _inUpdate = true;
}

void RoadProgress::UpdateEvents() {
    std::size_t n = roadEvents.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Four events land at 0.25, 0.5, 0.75 and 1, and the last one gets the finish marker.
        float position = 1.0f / float(n) * float(i + 1);
        RoadEvent& e = *roadEvents[i];
        if (progressBar) {
            progressBar->AddEvent(e, position, i + 1 == n);
            if (auto* view = e.EventView()) markers_.emplace_back(*view);
        } else
            e.Init(position);
        progressEvents.push_back(roadEvents[i]);
    }
}

void RoadProgress::OnStart() {
    if (addEventsToGame) FollowCarChanges();
    if (applyOnStart) UpdateEvents();
    if (startOnStart) GenerateLevel(_maxValue);
}

void RoadProgress::OnPhysicsStep() {
    if (!_active || !_inUpdate) return;
    float x = CarX();
    value_ = x - startOffset;
    // A length of 0 counts as completed, which also avoids dividing by it; driving back behind the
    // start reads as 0.
    normalizedValue_ = _maxValue != 0 ? std::clamp(value_ / _maxValue, 0.0f, 1.0f) : 1.0f;
    _lastPosition = x;
    // Driving backwards lowers normalizedValue_ but leaves the bar where it was.
    if (progressBar && normalizedValue_ >= progressBar->value())
        progressBar->SetValue(normalizedValue_, true);
    EventCheck(normalizedValue_);
}

void RoadProgress::EventCheck(float normalized) {
    if (!_active || progressEvents.empty()) return;
    std::shared_ptr<ProgressEvent> fired;
    // The clamp yields exactly 1 at the end. The last event then fires and the progress stops,
    // whatever else is still pending.
    if (normalized == 1) {
        fired = progressEvents.back();
        progressEvents.pop_back(); // fired events never stay pending
        _active = false;
    } else {
        for (auto it = progressEvents.begin(); it != progressEvents.end(); ++it) {
            // Events fire 0.05 early: on a length of 1000, one at 0.5 fires from about 450. The
            // search stops at the first match, so another event that is due waits for the next
            // step.
            if (!(*it)->ChackeEvent(normalized + 0.05f)) continue;
            fired = *it;
            if (progressEvents.size() == 1) _active = false;
            progressEvents.erase(it);
            break;
        }
    }
    // Run last: a handler may start the next progress.
    if (fired) fired->Execute();
}

SpawnItem* RoadProgress::SpawnRoadIteam(SpawnItem& spawnItem) {
    if (!indefeniteController) return nullptr;
    Spawner spawner;
    return spawner.CreateGiftScore(*indefeniteController, spawnItem, Spawner::SpawnPlacement::RightOnRoad, 2);
}

// The bar is the scene's and outlives a level's progress: the markers of a progress that
// begins anew or ends with its level would pile up on it.
void RoadProgress::RemoveMarkers() {
    for (auto& m : markers_)
        if (auto* view = m.get()) host::Destroy(view->object());
    markers_.clear();
}

void RoadProgress::OnDestroy() {
    RemoveMarkers();
    if (!indefeniteController) return;
    // The callbacks capture this, so they must not outlive the component.
    indefeniteController->OnCarChangeStart.RemoveOwner(*this);
    indefeniteController->OnCarChange.RemoveOwner(*this);
}
