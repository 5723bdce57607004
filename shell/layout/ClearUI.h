#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

// The bottom button bar of the driving games: lifts its buttons above the safe area and, with
// four or more, squares and spaces them over a background. Lays them out again when the
// screen, its safe area or the bar's scale changes.
class ClearUI : public host::Component {
public:
    float offset = 20;
    std::vector<host::Ref<host::RectTransform>> interfaceButtons; // authored
    host::Ref<host::RectTransform> background;                    // authored
    host::Ref<host::Image> backgroundImage;                       // child 0's
    host::Rect safeRect;

    void SortUI();

    void OnStart() override;
    // After the canvases have followed the screen.
    void OnLateFrame() override;
    void OnAppFocus(bool focused) override;

private:
    struct Layout {
        int width = 0, height = 0;
        host::Rect safe;
        float scale = 0;
        bool operator==(const Layout&) const = default;
    };
    Layout Current() const;
    Layout sorted_; // what the last layout was made for
};
