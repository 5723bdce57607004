#pragma once
#include "kit/scene/MoveBy.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

// Keeps a constant world size under a scaled parent.
class ScaleViewStatic : public host::Component {
public:
    void OnFrame() override;
};

enum class ConnectTo : int { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// Pins the object to a screen edge, with an offset in world units.
class ConnectToScreen : public host::Component {
public:
    ConnectTo connectTo = ConnectTo::Left;
    MoveBy moveBy = MoveBy::X;
    host::Vector2 pedding;
    bool peddingByScale = false;

    void UpdatePisiton();
};
