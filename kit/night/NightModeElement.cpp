/*
 * Applies the controller's mode to one piece of scenery. OnStart fills in whatever was not set,
 * subscribes to ModeChanged and applies the current mode; each later change arrives through
 * UpdateRenderer, which picks the colour or sprite method.
 */
#include "kit/night/NightModeElement.h"

void NightModeElement::OnStart() {
    if (!nightMode) nightMode = NightModeController::instante();
    if (!spriteRenderer) spriteRenderer = GetComponent<host::SpriteRenderer>();
    if (!daySprite && spriteRenderer) daySprite = spriteRenderer->sprite;
    if (!nightMode) return;
    // A colour-saving element starts from its own colour, so the first day pass keeps it.
    if (nightModeChange == NightModeChange::changeColor && spriteRenderer)
        changedColor = spriteRenderer->color;
    nightMode->ModeChanged.Add(*this, [this](bool night) { UpdateRenderer(night); });
    // The event reports changes only, so an element that starts during the night needs this first
    // pass.
    UpdateRenderer(nightMode->turnedOn);
}

void NightModeElement::OnDestroy() {
    // The subscribed callback captures this, so it must not outlive the element.
    if (nightMode) nightMode->ModeChanged.RemoveOwner(*this);
}

void NightModeElement::UpdateRenderer(bool night) {
    switch (nightModeChange) {
    case NightModeChange::color:
        ColorChange(night);
        break;
    case NightModeChange::sprite:
        SpriteChange(night);
        break;
    case NightModeChange::both:
        SpriteChange(night);
        ColorChange(night);
        break;
    case NightModeChange::changeColor:
        // Saved before ChangeFullColor overwrites it with startSpriteColor; the next day pass
        // restores it.
        if (night && spriteRenderer) changedColor = spriteRenderer->color;
        ChangeFullColor(night);
        break;
    }
}

void NightModeElement::ColorChange(bool night) {
    host::Color c = startSpriteColor;
    // The tint multiplies the day colour, so a white element takes on exactly the tint.
    if (night) c = startSpriteColor * (nightAddingColor.a > 0 ? nightAddingColor : nightColor);
    if (renderer) {
        renderer->startColor = c;
        renderer->endColor = c;
    } else if (spriteRenderer) {
        spriteRenderer->color = c;
    }
}

void NightModeElement::SpriteChange(bool night) {
    if (spriteRenderer) spriteRenderer->sprite = night ? nightSprite : daySprite;
}

void NightModeElement::ChangeFullColor(bool night) {
    if (spriteRenderer) spriteRenderer->color = night ? startSpriteColor : changedColor;
}
