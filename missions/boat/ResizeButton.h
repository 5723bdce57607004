#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include "platform/ui/RectTransform.h"

// Gives the underwater back button the size of the app's back button.
class ResizeButton : public host::Component {
public:
    host::Ref<host::RectTransform> rectTransform; // its own rectangle

    void OnStart() override;
};
