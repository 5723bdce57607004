#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"

// The car's busy state: forced, while the map animates, or while any registered part runs.
class ProcessObserver {
public:
    std::vector<std::shared_ptr<IProcessBehaviour>> processBehaviours;
    bool _inProcess = false;

    void AddProcess(std::shared_ptr<IProcessBehaviour> process) {
        if (process) processBehaviours.push_back(std::move(process));
    }
    bool IsInProcess() const;
    // A registered part that also carries a non-blocking mission reports it.
    bool IsInProcessWithNonprocess() const;
    void ForceSetProcess(bool inProcess) { _inProcess = inProcess; }
};
