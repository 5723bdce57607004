#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// On a customer: the customer's own ice-cream figure, shown at the counter in place of the
// customer's picture and destroyed at the serve.
class CharIcecream : public host::Component {
public:
    CharIcecream() = default;
    CharIcecream(const CharIcecream& other) : host::Component(other), humanIcecream(other.humanIcecream) {}

    host::Ref<host::Transform> humanIcecream; // authored
};
