/*
 * Switches the flasher's light object on and off.
 */
#include "missions/ambulance/SirenBehaviour.h"

namespace Ambulance {

SirenBehaviour::SirenBehaviour(host::SceneObject* flasher) {
    if (!flasher) return;
    siren = flasher->transform();
    // Without a flasher or a first child, light stays empty and the switching methods do nothing.
    if (host::Transform* first = flasher->transform().GetChild(0)) light = first->object();
}

void SirenBehaviour::Togle() {
    if (auto* l = light.get()) l->SetActive(!l->activeSelf());
}

void SirenBehaviour::TurnOn() {
    if (auto* l = light.get()) l->SetActive(true);
}

void SirenBehaviour::TurnOff() {
    if (auto* l = light.get()) l->SetActive(false);
}

} // namespace Ambulance
