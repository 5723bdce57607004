#pragma once

// One page of the main menu, switched on and off by the page slider.
class IGameMenuController {
public:
    virtual ~IGameMenuController() = default;
    virtual bool GetIsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    virtual void Activate() = 0;
};
