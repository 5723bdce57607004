/*
 * Picks an item's sprite and collects the item by position rather than by contact. WaitForCollect
 * removes the collider and starts a routine that compares the car's x with the item's each frame,
 * then collects the item and runs the callback.
 */
#include "driving/spawning/SpawnItem.h"

#include "driving/road/IndefeniteController.h"
#include "driving/spawning/Collectable.h"
#include "platform/core/Host.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"

void SpawnItem::SetNextView(bool randomize) {
    if (viewVariants.empty()) return;
    int index = randomize ? host::Random::Range(0, viewVariants.size()) : currentIndex + 1;
    // Stepping past the last variant wraps around: with three variants, index 2 is followed by 0.
    if (index >= int(viewVariants.size())) index = 0;
    currentIndex = index;
    if (spriteRenderer) spriteRenderer->sprite = viewVariants[std::size_t(index)];
}

void SpawnItem::WaitForCollect(std::function<void()> OnCollect) {
    if (auto* collider = object().GetComponent<host::Collider>()) host::Destroy(*collider);
    StartRoutine(IEWaitForCollect(std::move(OnCollect)));
}

host::Routine SpawnItem::IEWaitForCollect(std::function<void()> OnCollect) {
    host::Ref<IndefeniteController> road = host::FindComponent<IndefeniteController>();
    for (;;) {
        // The car is asked for anew each frame; while there is none, the wait goes on.
        host::Transform* car = road ? road->Car() : nullptr;
        if (car && car->position().x >= transform().position().x) break;
        co_await host::NextFrame{};
    }
    if (auto* collectable = object().GetComponent<Collectable>()) collectable->Collect(nullptr);
    if (OnCollect) OnCollect();
}

void SpawnItem::FinalizeSpawning() {
    host::Destroy(*this);
}
