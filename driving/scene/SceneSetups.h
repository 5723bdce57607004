#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CarBaseController;

// The set-up record on a vehicle template: its car (none when the cars are the children of
// its child "Cars") and its named-sound player.
class SceneSetups : public host::Component {
public:
    host::Ref<CarBaseController> car;
    host::Ref<host::Component> gamesound;
};
