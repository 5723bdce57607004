/*
 * Finds the sprite renderers that make up a car's look and swaps the pictures they show.
 * Construction reads the car once: its pose, the camera's view, the body and wheel renderers, and
 * the sprites they carry, which become both the start and the current state. SetCurrentState later
 * rebuilds the current state first and then copies it to the renderers, while SetStartState
 * records a new starting look without touching a renderer.
 */
#include "workshop/tuning/CarDesign.h"

#include "driving/car/CarBaseController.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "shell/ResponsiveCamera.h"

using host::Sprite;
using host::SpriteRenderer;

CarTuningState::CarTuningState(Sprite wheel, Sprite body) : wheels{wheel, wheel}, carBody(std::move(body)) {}

CarTuningState::CarTuningState(const std::vector<Sprite>& w, Sprite body) : carBody(std::move(body)) {
    // A shorter list leaves the remaining wheels empty; of three sprites, the third is ignored.
    for (std::size_t i = 0; i < w.size() && i < wheels.size(); ++i)
        wheels[i] = w[i];
}

CarTuningState::CarTuningState(Sprite first, Sprite second, Sprite body)
    : wheels{std::move(first), std::move(second)}, carBody(std::move(body)) {}

namespace {
// Tries the places in a fixed order and returns the first renderer found: a FakeBody object, the
// car's own object, then a Body child or a Body inside it. Null when none has one.
SpriteRenderer* BodyRenderer(CarBaseController& car) {
    host::Transform& root = car.transform();
    if (host::SceneObject* fake = TransformUtility::Find("FakeBody", &root)) {
        host::Log::Info("FakeBody " + fake->name);
        if (auto* r = fake->GetComponent<SpriteRenderer>()) return r;
    }
    if (auto* own = car.object().GetComponent<SpriteRenderer>()) return own;
    for (host::Transform* child : root.children()) {
        if (child->object().name != "Body") continue;
        if (auto* r = child->object().GetComponent<SpriteRenderer>()) return r;
        for (host::Transform* inner : child->children())
            if (inner->object().name == "Body") return inner->object().GetComponent<SpriteRenderer>();
        // Only the first child named Body is searched.
        break;
    }
    return nullptr;
}
} // namespace

CarDesign::CarDesign(CarBaseController& carBase) {
    host::Transform& t = carBase.transform();
    car = &t;
    host::Camera* cam = host::Camera::main();
    auto* aspect = cam ? cam->object().GetComponent<ResponsiveCamera::CameraAspect>() : nullptr;
    startTransformState = TransfromState(t.rotation(), t.position(), t.localScale(),
                                         cam ? cam->transform().position() : host::Vector3::zero(),
                                         aspect ? aspect->viewSize() : 0, -1);
    body = BodyRenderer(carBase);
    if (host::SceneObject* wheels = TransformUtility::Find("Wheels", &t)) {
        const auto& kids = wheels->transform().children();
        // Wheels are taken by child order, so reordering the children swaps first and second.
        for (std::size_t i = 0; i < wheel.size() && i < kids.size(); ++i)
            wheel[i] = kids[i]->object().GetComponent<SpriteRenderer>();
    }
    std::array<Sprite, 2> sprites{wheel[0] ? wheel[0]->sprite : nullptr,
                                  wheel[1] ? wheel[1]->sprite : nullptr};
    startState = CarTuningState(sprites[0], sprites[1], body ? body->sprite : nullptr);
    currentState = startState;
    wheelRuntime = carBase.runtimeTuningWheels;
}

void CarDesign::SetCurrentState(const std::array<Sprite, 2>& wheels, Sprite bodySprite) {
    // The argument may be currentState.wheels itself, as the colour tab passes it: the new state
    // is complete before the assignment overwrites the old one.
    currentState = CarTuningState(wheels[0], wheels[1], std::move(bodySprite));
    if (body) body->sprite = currentState.carBody;
    for (std::size_t i = 0; i < wheel.size(); ++i)
        if (wheel[i]) wheel[i]->sprite = currentState.wheels[i];
    // Runtime wheels pair with the two sprites by index; those past the second keep their picture.
    for (std::size_t i = 0; i < wheelRuntime.size() && i < currentState.wheels.size(); ++i)
        if (wheelRuntime[i]) wheelRuntime[i]->sprite = currentState.wheels[i];
}

void CarDesign::SetCurrentState(Sprite w, Sprite bodySprite) {
    SetCurrentState(std::array<Sprite, 2>{w, w}, std::move(bodySprite));
}

void CarDesign::SetStartState(Sprite w, Sprite bodySprite) {
    startState = CarTuningState(std::move(w), std::move(bodySprite));
}
