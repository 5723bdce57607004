#pragma once
#include "driving/spawning/Collectable.h"
#include "platform/core/Event.h"

// A star on the road, worth `Amount` coins.
class Coin : public Collectable {
public:
    int _amount = 1;
    host::Event<Coin*> Collecting;

    int Amount() const { return _amount; }

    // Raises `Collecting` once; hands nothing to the collector.
    void Collect(Collector* collector) override;
};
