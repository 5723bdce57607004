#pragma once
#include <memory>

#include "driving/car/CarConfig.h"
#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "kit/skeleton/CarState.h"
#include "kit/skeleton/SkeletonAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// The animation and sound state machine of a car with a skeleton.
class CarStateSystem : public ICarBehaviour {
public:
    CarStateSystem(std::shared_ptr<CarEngine> engine, std::shared_ptr<CarSkeletonAnimator> skeletonAnimator,
                   host::Ref<host::AudioSource> audioSource, CarConfig config,
                   host::Ref<host::Component> gameSound);

    std::shared_ptr<CarEngine> _engine;
    CarState currentState = CarState::none;
    host::Ref<host::Component> _gameSound; // the car's sound player when this was made
    host::Event<> OnNitro;
    std::shared_ptr<CarSkeletonAnimator> _skeletonAnimator;
    host::Ref<host::AudioSource> _audioSource;
    CarConfig _config;
    bool _stoped = false; // the stop animation has completed
    bool noAnimationState = false;

    void SetNonStateAnimationMode(bool mode) { noAnimationState = mode; }

    void OnFrame() override;
    void OnPhysicsStep() override {}

private:
    void Pitch();
    void UpdateState();
    void ChangeState(CarState state);
    void Animate();
};
