#pragma once
#include "driving/car/CarBaseController.h"
#include "driving/effects/IEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

// A road effect zone with a sprite; records the car that entered it.
class EffectBase : public host::Component, public IEffect {
public:
    host::Ref<host::SpriteRenderer> _renderer;
    host::Bounds _bounds;
    host::Ref<CarBaseController> _car;

    bool inEffector() const { return inEffector_; }

    void GetController(CarBaseController& car) override;
    // The width of the zone's sprite.
    float GetLenght() final;

    void OnStart() override;
    void OnTriggerExit(host::Collider& other) override;

protected:
    bool inEffector_ = false;
};
