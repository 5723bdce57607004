#pragma once
#include "platform/core/Component.h"
#include "workshop/wash/WashTool.h"

namespace vroomtest {

// Stands in for the wash station in the tool tests: hosts the tools' routines, ticks the
// picked tool while it is active, and puts the picked tool away when another one is picked.
class WashStationStandIn : public host::Component {
public:
    Instrument* selected = nullptr;
    void Pick(Instrument& tool) {
        if (Instrument::inAnimation()) return;
        if (selected && selected != &tool) selected->Hide();
        selected = &tool;
        tool.Start();
        tool.Show();
    }
    void OnFrame() override {
        if (selected && selected->active) selected->Update();
    }
};

} // namespace vroomtest
