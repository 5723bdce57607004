/*
 * Passes star charges on to the wallet, and locks a scene button behind a one-star purchase
 * attempted on its first press.
 */
#include "workshop/wash/StarLockManager.h"

#include "driving/coins/Wallet.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "shell/SceneButton.h"

bool StarLockManager::BuyUsage(int cost) {
    if (!wallet) return false;
    return wallet->TryBuy(cost);
}

int StarLockManager::starCount() const {
    return wallet ? wallet->CoinsCount() : 0;
}

void StarLockManager::LockSceneButton(SceneButton& button) {
    host::Ref<host::SpriteRenderer> lock;
    if (lockPrefab) {
        host::Vector3 at =
            button.spriteRenderer ? button.spriteRenderer->bounds().center : button.transform().position();
        host::SpriteRenderer& clone = host::Instantiate(*lockPrefab);
        clone.transform().SetPosition(at);
        int buttonOrder = button.spriteRenderer ? button.spriteRenderer->sortingOrder : 0;
        // The prefab's own order is kept as an offset: 2 on a button at order 5 gives 8, above the
        // button.
        clone.sortingOrder += buttonOrder + 1;
        clone.transform().SetParent(&button.transform());
        clone.transform().SetLocalScale(host::Vector3::one());
        lock = clone;
    }
    // The handler holds its own refs instead of `this`, so a later press doesn't depend on this
    // component still existing.
    host::Ref<Wallet> purse = wallet;
    button.Lock(
        [purse, lock](SceneButton::Restore restore) {
            if (purse && purse->TryBuy(1) && restore) restore();
            if (lock) host::Destroy(lock->object());
        },
        1);
}
