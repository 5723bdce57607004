/*
 * Lets a scene or car drive a panel without knowing its vehicle class. An implementation must
 * supply ui and both SetCar forms; the other operations default to no car, inactive controls and
 * doing nothing.
 */
#pragma once
#include <vector>

#include "driving/scene/ISharedComponent.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CarBaseController;

// A vehicle's control panel as the scene runner and the car reach it.
class IControlls : public ISharedComponent {
public:
    // ControllsBase raises this before switching its root off, and OnControllsShow after switching
    // it on.
    host::Event<> OnControllsHide;
    host::Event<> OnControllsShow;

    virtual host::Transform* car() const { return nullptr; }
    // The panel's interface object.
    virtual host::Transform* ui() const = 0;
    virtual CarBaseController* currentCar() const { return nullptr; }
    virtual bool isActiveControlls() const { return false; }
    virtual bool gameEnd() const { return false; }
    virtual void SetGameEnd(bool) {}
    virtual void GameEnd() {}
    virtual void SetCar(host::Transform* car) = 0;
    virtual void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) = 0;
    virtual void ShowControlls() {}
    virtual void HideControlls() {}
    virtual void ShowCoins() {}
    virtual void HideCoins() {}
    // Goes through the virtual calls, so a panel's own overrides run.
    virtual void ToggleControls(bool show) {
        if (show)
            ShowControlls();
        else
            HideControlls();
    }
};
