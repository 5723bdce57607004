#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

class Wallet;
class SceneButton;

// The wash station's access to the road game's wallet: stars pay for tool use.
class StarLockManager : public host::Component {
public:
    host::Ref<Wallet> wallet;                   // authored
    host::Ref<host::SpriteRenderer> lockPrefab; // authored: the star lock drawn on a locked button

    // Pays `cost` stars; false, spending nothing, without a wallet or when it is short.
    bool BuyUsage(int cost);
    // The wallet's star count (0 without a wallet).
    int starCount() const;
    // Puts a star lock on `button`: its first press tries to pay one star and, when paid,
    // gives the button its clicks back. The lock sprite goes at that press either way.
    void LockSceneButton(SceneButton& button);
};
