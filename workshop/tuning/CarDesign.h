#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "workshop/TransfromState.h"

class CarBaseController;

// The body and wheel pictures of a car.
struct CarTuningState {
    std::array<host::Sprite, 2> wheels; // first and second wheel
    host::Sprite carBody;

    CarTuningState() = default;
    CarTuningState(host::Sprite wheel, host::Sprite body);                      // one for both wheels
    CarTuningState(const std::vector<host::Sprite>& wheels, host::Sprite body); // at most two copied
    CarTuningState(host::Sprite first, host::Sprite second, host::Sprite body);
};

// The look of one car in the garage: the renderers it changes and the pictures it shows.
class CarDesign {
public:
    explicit CarDesign(CarBaseController& car);

    CarTuningState startState;
    CarTuningState currentState;
    host::Ref<host::Transform> car; // cleared 0.1 s after the hand-back
    TransfromState startTransformState;
    host::Ref<host::SpriteRenderer> body;
    std::array<host::Ref<host::SpriteRenderer>, 2> wheel;
    std::vector<host::Ref<host::SpriteRenderer>> wheelRuntime;

    // Copies the state and shows it on the body, both wheels and the runtime wheels.
    void SetCurrentState(const std::array<host::Sprite, 2>& wheels, host::Sprite body);
    void SetCurrentState(host::Sprite wheel, host::Sprite body);
    void SetStartState(host::Sprite wheel, host::Sprite body);
};
