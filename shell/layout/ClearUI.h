#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

// The bottom button bar of the driving games: lifts its buttons above the safe area and, with
// four or more, squares and spaces them over a background.
class ClearUI : public host::Component {
public:
    float offset = 20;
    std::vector<host::Ref<host::RectTransform>> interfaceButtons; // authored
    host::Ref<host::RectTransform> background;                    // authored
    host::Ref<host::Image> backgroundImage;                       // child 0's
    host::Rect safeRect;

    void SortUI();

    void OnStart() override;
    void OnAppFocus(bool focused) override;
};
