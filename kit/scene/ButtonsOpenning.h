#pragma once
#include "platform/core/Component.h"

// Makes its children appear again: hides them all and shows each 0.1 s of real time later,
// when it starts and whenever the app loses the input focus.
class ButtonsOpenning : public host::Component {
public:
    void UpdateButtons();

    void OnStart() override;
    void OnAppFocus(bool focused) override;
};
