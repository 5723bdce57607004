#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

class ProgressEvent;

// Draws a progress: the fill, the event markers and the car icon.
class ProgressBar : public host::Component {
public:
    host::Ref<host::RectTransform> _fillBar, _panel, _eventPrefab, _eventFinishPrefab, _carIcon; // authored
    float _value = 0;
    bool active = true;

    float value() const { return _value; }

    // A locked call that would lower the value is ignored.
    void SetValue(float value, bool locked);
    void UpdateProgressBar();
    void Reset();
    void Hide();
    void AddEvent(ProgressEvent& progressEvent, float normalizedValue);
    void AddEvent(ProgressEvent& progressEvent, float normalizedValue, bool finishEvent);
    void Initialize(float, const std::vector<std::shared_ptr<ProgressEvent>>&) {}
};
