/*
 * Holds the lock prefab and wallet references for a shop; LockIteam discards its arguments, so the
 * callback passed to it is not run.
 */
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

class Wallet;

// A shop without behaviour.
class MarketController : public host::Component {
public:
    host::Ref<host::Renderer> lockPrefab;
    host::Ref<Wallet> wallet;

    void LockIteam(host::Renderer*, int, std::function<void()>) {}
};

class MarketIteam : public host::Component {};
