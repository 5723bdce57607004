#pragma once
#include "platform/core/Component.h"

// Marks the crane vehicles; it has nothing to do of its own.
class CaneController : public host::Component {};
