#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

// Slides the progress bar in from the top of the screen and out again.
class ProgressbarInterface : public host::Component {
public:
    host::Vector3 topPosition, bottomPosition;
    host::Ref<host::RectTransform> progressbar; // authored
    host::Ref<host::Transform> progressbarRoot; // authored: the moved root
    host::Ref<host::RectTransform> carIcon;     // authored
    host::RoutineHandle showingCoroutine;
    bool showOnStart = false; // authored

    void ShowProgressbar(bool animated);
    void HideProgressbar(bool animated);
    void SetCar(host::Sprite car);

    void OnCreate() override;
    void OnStart() override;

private:
    void Slide(host::Vector3 target, bool animated);
    host::Routine IESlide(host::Vector3 target);
};
