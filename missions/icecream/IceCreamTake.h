#pragma once
#include "driving/taking/TakeBehaviour.h"

namespace IceCream {

// The van's taker: customers are handled through its OnTake event, so both hooks are empty.
class IceCreamTake : public TakeBehaviour {
public:
    using TakeBehaviour::TakeBehaviour;

    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

} // namespace IceCream
