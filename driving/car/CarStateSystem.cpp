/*
 * Derives a car's engine pitch, one-shot sounds and animation from the engine's motor and nitro
 * flags. Each frame sets the pitch, advances currentState and then picks an animation. Sounds and
 * OnNitro follow currentState, whereas the animation follows the flags and _stoped, which flips
 * only when a start or stop animation completes. The two can therefore be at different stages at
 * the same moment.
 */
#include "driving/car/CarStateSystem.h"

#include "driving/car/CarSound.h"

CarStateSystem::CarStateSystem(std::shared_ptr<CarEngine> engine,
                               std::shared_ptr<CarSkeletonAnimator> animator,
                               host::Ref<host::AudioSource> audioSource, CarConfig config,
                               host::Ref<host::Component> gameSound)
    : _engine(std::move(engine)), _gameSound(std::move(gameSound)), _skeletonAnimator(std::move(animator)),
      _audioSource(std::move(audioSource)), _config(config) {}

void CarStateSystem::Pitch() {
    if (!_audioSource || !_engine) return;
    float range = _engine->motor ? _config.speed + _config.nitroSpeed : _config.speed;
    // A car configured with no speed keeps its pitch rather than dividing by 0.
    if (range == 0) return;
    // With speed 15 and nitroSpeed 13, cruising gives (15 + 11.7) / 28, about 0.95, and full nitro
    // about 1.42. With the motor off, pitch falls with speed from 15 / 15 = 1 toward 0.
    float pitch = _engine->motor ? (_engine->m_speed() + 0.9f * _config.nitroSpeed) / range
                                 : _engine->m_speed() / range;
    _audioSource->pitch = pitch;
}

void CarStateSystem::ChangeState(CarState state) {
    // UpdateState runs every frame; this check limits a sound or OnNitro to the moment a state is
    // entered.
    if (state == currentState) return;
    currentState = state;
    if (state == CarState::nitroAcselerate) {
        CarSound::PlayNamed(_gameSound.get(), "Nitro");
        OnNitro.Raise();
    } else if (state == CarState::breaking) {
        CarSound::PlayNamed(_gameSound.get(), "Breaking");
    }
}

void CarStateSystem::UpdateState() {
    if (_engine->motor) {
        if (currentState == CarState::none || currentState == CarState::stoped)
            ChangeState(CarState::started);
        else if (currentState == CarState::started)
            ChangeState(CarState::acselerate);
        // Tested after the step above, so a started car with nitro on passes through acselerate to
        // nitroAcselerate in one call.
        if (_engine->nitro) {
            if (currentState == CarState::acselerate) ChangeState(CarState::nitroAcselerate);
        } else if (currentState == CarState::nitroAcselerate) {
            ChangeState(CarState::acselerate);
        }
    } else {
        if (currentState == CarState::acselerate || currentState == CarState::nitroAcselerate)
            ChangeState(CarState::breaking);
        else if (currentState == CarState::breaking)
            ChangeState(CarState::stoped);
    }
}

void CarStateSystem::Animate() {
    auto& anim = *_skeletonAnimator;
    if (_engine->motor) {
        if (_engine->nitro) {
            anim.PlayAnimation(CarState::nitroAcselerate, true, {}, true);
        } else if (!_stoped) {
            anim.PlayAnimation(CarState::acselerate, true, {}, true);
        } else {
            // _stoped stays true until the start animation completes, so this branch is taken
            // again each frame until then.
            anim.PlayAnimation(
                CarState::started, false,
                [this] {
                    _skeletonAnimator->PlayAnimation(CarState::acselerate, true, {}, true);
                    _stoped = false;
                },
                true);
        }
        Pitch();
    } else if (_stoped) {
        anim.PlayAnimation(CarState::stoped, true, {}, true);
    } else {
        anim.PlayAnimation(
            CarState::breaking, false,
            [this] {
                _skeletonAnimator->PlayAnimation(CarState::stoped, true, {}, true);
                _stoped = true;
            },
            true);
    }
}

void CarStateSystem::OnFrame() {
    if (!_engine) return;
    Pitch();
    UpdateState();
    // Pitch and state have already advanced, so switching animation off silences neither the
    // sounds nor OnNitro.
    if (!noAnimationState && _skeletonAnimator && _skeletonAnimator->notNull) Animate();
}
