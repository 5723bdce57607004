/*
 * Remembers a zone's car and its sprite's bounds.
 */
#include "driving/effects/EffectBase.h"

#include "driving/car/CarBaseController.h"

void EffectBase::OnStart() {
    _renderer = GetComponent<host::SpriteRenderer>();
    if (_renderer) _bounds = _renderer->bounds();
}

void EffectBase::GetController(CarBaseController& car) {
    _car = car;
    inEffector_ = true;
}

float EffectBase::GetLenght() {
    // Zero width means the bounds were not read yet, as before the start step, so they are fetched
    // on demand.
    if (_bounds.size.x == 0 && _renderer) _bounds = _renderer->bounds();
    return _bounds.size.x;
}

void EffectBase::OnTriggerExit(host::Collider&) {}
