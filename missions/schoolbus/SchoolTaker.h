#pragma once
#include "driving/taking/TakeBehaviour.h"

namespace SchoolBus {

// The bus's taker: children and the school are handled through its OnTake event, and the
// carried list stays empty (the bus keeps its own seats).
class SchoolTaker : public TakeBehaviour {
public:
    using TakeBehaviour::TakeBehaviour;

    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

} // namespace SchoolBus
