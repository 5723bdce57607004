#pragma once
#include "kit/particles/ParticleObject.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Collector;

// A road item a car can pick up, once.
class Collectable : public host::Component {
public:
    host::Event<Collectable*> onCollect;

    bool collected() const { return isCollected; }

    // The collector (or none) takes this item.
    virtual void Collect(Collector* collector) = 0;
    // Raises `onCollect` once; for subclasses and authored events.
    void OnCollect();

protected:
    bool isCollected = false;
};

// A collectable with an optional animator (trigger "Collect") and a particle it hands over.
class CollectableWithAnimator : public Collectable {
public:
    host::Ref<host::SpriteAnimator> animator; // authored, may be absent
    host::Ref<ParticleObject> particle;       // authored, may be absent

    void Collect(Collector* collector) override;
};

// A mid-level gift.
class GiftColletable : public CollectableWithAnimator {};
// The final gift of a mission.
class FinalCollector : public CollectableWithAnimator {};
// A level's finish item.
class FinishMode : public CollectableWithAnimator {};
