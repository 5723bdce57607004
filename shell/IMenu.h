#pragma once

// A menu whose input can be switched off while something else owns the screen.
class IMenu {
public:
    virtual ~IMenu() = default;
    virtual bool GetMenuActive() const = 0;
    virtual void SetMenuActive(bool value) = 0;
};
