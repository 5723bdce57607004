/*
 * Shows a progress value by resizing the fill within the panel and moving the car icon to the
 * fill's right end. Creating and placing an event's marker is left to the event; the bar only
 * picks the prefab.
 */
#include "driving/progress/ProgressBar.h"

#include "driving/progress/ProgressEvent.h"

void ProgressBar::SetValue(float value, bool locked) {
    if (locked && value < _value) return;
    _value = value;
    UpdateProgressBar();
}

void ProgressBar::UpdateProgressBar() {
    if (!active) return;
    host::RectTransform* fill = _fillBar.get();
    host::RectTransform* panel = _panel.get();
    if (!fill || !panel) return;
    // On a panel 400 wide, a value of 0.25 gives a fill of 100.
    fill->SetSize({panel->rect().width * _value, fill->rect().height});
    if (auto* icon = _carIcon.get()) {
        host::Vector3 f = fill->transform().position();
        // The rect is in local units, so the scale turns its right edge into a world offset.
        float right = fill->rect().xMax() * fill->transform().lossyScale().x;
        icon->transform().SetPosition({f.x + right, f.y, 0});
    }
}

void ProgressBar::Reset() {
    _value = 0;
    UpdateProgressBar();
}

void ProgressBar::Hide() {
    object().SetActive(false);
    if (_carIcon) _carIcon->object().SetActive(false);
}

void ProgressBar::AddEvent(ProgressEvent& progressEvent, float normalizedValue) {
    AddEvent(progressEvent, normalizedValue, false);
}

void ProgressBar::AddEvent(ProgressEvent& progressEvent, float normalizedValue, bool finishEvent) {
    progressEvent.Init(finishEvent ? _eventFinishPrefab.get() : _eventPrefab.get(), _panel.get(),
                       normalizedValue);
}
