#pragma once
#include "platform/core/Component.h"

// Marks the monster truck game's vehicle set-up; it has nothing to do of its own.
class MonsterTruckControlls : public host::Component {};
