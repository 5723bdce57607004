/*
 * Puts one foam part under this object and stretches it upward frame by frame until it reaches its
 * target, then removes the component and leaves the part in place. OnStart fills items, speeds,
 * startPositions and done_ in step, and OnFrame relies on one index fitting all four. Without a
 * prefab they stay empty and OnFrame does nothing.
 */
#include "workshop/wash/FoamBlob.h"

#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/SpriteMask.h"

using host::Vector3;

void soup::OnStart() {
    items.clear();
    speeds.clear();
    startPositions.clear();
    done_.clear();
    nulls = 0;
    if (!partsPrefab) return;
    if (auto* mask = partsPrefab->object().GetComponent<host::SpriteMask>(); mask && mask->sprite)
        bounds = host::Bounds{Vector3::zero(), Vector3(mask->sprite->size)};
    host::Transform& part = host::Instantiate(partsPrefab->object(), &transform()).transform();
    part.SetLocalPosition(Vector3::zero());
    Vector3 scale{host::Random::Range(0.1f, 0.7f), host::Random::Range(0.5f, 1.0f), 0};
    part.SetLocalScale(scale);
    items.emplace_back(part);
    speeds.push_back(host::Random::Range(0.5f, 2.0f));
    // Only the height grows: a start of (0.4, 0.8) with 1.2 added gives a target of (0.4, 2.0).
    startPositions.push_back(scale + Vector3::up() * host::Random::Range(0.0f, 2.0f));
    done_.push_back(false);
}

void soup::OnFrame() {
    if (items.empty()) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (done_[i]) continue;
        host::Transform* part = items[i].get();
        // Within 0.1 of the target counts as finished, and so does a part that has gone.
        if (part && Vector3::Distance(part->localScale(), startPositions[i]) > 0.1f) {
            part->SetLocalScale(Vector3::MoveTowards(part->localScale(), startPositions[i],
                                                     speeds[i] * host::Time::deltaTime()));
            continue;
        }
        done_[i] = true;
        ++nulls;
    }
    // Every part at its size: the blob has no more to do.
    if (nulls == int(items.size())) host::Destroy(*this);
}
