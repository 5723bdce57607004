#pragma once
#include "platform/core/Component.h"

// A marker without fields or behaviour.
class CameraZoom : public host::Component {};
