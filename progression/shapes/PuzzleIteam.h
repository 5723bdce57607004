#pragma once
#include <functional>

#include "kit/drag/SimpleDrug.h"
#include "kit/tweens/AnimationSet.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

// One draggable piece of the shapes game: dropped near its target it flies in and takes no
// more input; dropped elsewhere it glides back to its waiting place.
class PuzzleIteam : public SimpleDrug {
public:
    using Action = std::function<void()>;

    PuzzleIteam(host::Transform& transform, Action OnCorrectAnswer, Action OnWrongAnswer);

    host::Vector3 stayPosition;
    host::Ref<host::Transform> stayPlace;
    host::Ref<host::Transform> correctPlace;
    Action OnCorrectAnswer;
    Action OnWrongAnswer;
    AnimationSet animationSet;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::RoutineHandle moveCoroutine;

    // Pops the piece up to half its waiting place's parent scale, `qeue` x 0.1 s later.
    void Show(bool animation, int qeue);
    void Hide(bool animation);
    void SetStayPosition(host::Vector3 point);
    void SetStayPosition(host::Transform& place);
    void SetCorrectPosition(host::Vector3 point);
    void SetCorrectPosition(host::Transform& place);

protected:
    void OnInputUp() override;

private:
    void MoveTo(host::Ref<host::Transform> target, Action OnDone);
    void MoveTo(host::Vector3 point, Action OnDone);
};
