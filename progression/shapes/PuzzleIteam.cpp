/*
 * Moves one piece with tweens, according to where it is released. OnInputUp compares the piece
 * with correctPlace and picks one of three flights: to the target, to stayPlace, or to the fixed
 * stayPosition when there is no stayPlace. The answer callbacks are handed to the flight through
 * MoveTo and not called at the release itself. moveCoroutine keeps the current flight, so that a
 * new one can stop it.
 */
#include "progression/shapes/PuzzleIteam.h"

#include <cstdio>
#include <string>

#include "kit/sound/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace {

std::string Text(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

} // namespace

PuzzleIteam::PuzzleIteam(Transform& transform, Action OnCorrectAnswer, Action OnWrongAnswer)
    : SimpleDrug(transform), OnCorrectAnswer(std::move(OnCorrectAnswer)),
      OnWrongAnswer(std::move(OnWrongAnswer)) {
    stayPosition = transform.position();
    if (collider) collider->isTrigger = true;
    spriteRenderer = transform.object().GetComponent<host::SpriteRenderer>();
}

void PuzzleIteam::Show(bool animation, int qeue) {
    if (!transform) return;
    float b = 0.5f;
    if (Transform* place = stayPlace.get()) {
        if (Transform* parent = place->parent()) b *= parent->lossyScale().x;
    }
    Vector3 scale{b, b, b};
    if (animation)
        animationSet.ScaleMove(transform, scale, 0.4f, EaseType::ElasticOut, nullptr, float(qeue) * 0.1f);
    else
        transform->SetLocalScale(scale);
    if (Transform* place = stayPlace.get()) place->SetLocalScale(scale);
}

void PuzzleIteam::Hide(bool animation) {
    if (!transform) return;
    if (animation)
        animationSet.ScaleMove(transform, Vector3::zero(), 1, EaseType::BackIn);
    else
        transform->SetLocalScale(Vector3::zero());
}

void PuzzleIteam::SetStayPosition(Vector3 point) {
    stayPosition = point;
}
void PuzzleIteam::SetStayPosition(Transform& place) {
    stayPlace = place;
}
// Moves the target object itself, while the overload below makes correctPlace refer to another
// object. Without a target the point is dropped.
void PuzzleIteam::SetCorrectPosition(Vector3 point) {
    if (Transform* target = correctPlace.get()) target->SetPosition(point);
}
void PuzzleIteam::SetCorrectPosition(Transform& place) {
    correctPlace = place;
}

void PuzzleIteam::OnInputUp() {
    SimpleDrug::OnInputUp();
    if (!correctPlace || !transform) return;
    Vector3 target = correctPlace->position();
    Vector3 at = transform->position();
    host::Log::Info(Text(target) + " correctPlace " + Text(at));
    // The distance counts all three axes and must be below 2: a drop exactly 2 away is a miss.
    if (Vector3::Distance(at, target) < 2) {
        // MoveTo starts nothing while active() is false, so it has to come before Deactivate.
        MoveTo(correctPlace, OnCorrectAnswer);
        if (AudioManager* sound = AudioManager::instance().get()) sound->PlayByIndex(1);
        Deactivate();
    } else if (stayPlace) {
        MoveTo(stayPlace, OnWrongAnswer);
    } else {
        MoveTo(stayPosition, OnWrongAnswer);
    }
}

void PuzzleIteam::MoveTo(Ref<Transform> target, Action OnDone) {
    // The old flight stops even if no new one can start; then OnDone is dropped without being
    // called.
    moveCoroutine.Stop();
    if (!active() || !transform) return;
    moveCoroutine = animationSet.MoveTo(transform, target, 0.3f, EaseType::BackIn, std::move(OnDone));
}

void PuzzleIteam::MoveTo(Vector3 point, Action OnDone) {
    moveCoroutine.Stop();
    if (!active() || !transform) return;
    moveCoroutine = animationSet.MoveTo(transform, point, 0.3f, EaseType::BackIn, std::move(OnDone));
}
