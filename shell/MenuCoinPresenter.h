#pragma once
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/RichText.h"

// The main menu's star counter. When the menu opens after a round that earned stars it flies
// to the middle of the screen, counts them into the total with a rising tick and a sparkle
// per frame, and flies back; the menus ignore taps meanwhile.
class MenuCoinPresenter : public host::Component {
public:
    host::Ref<host::ParticleSystem> particleSystem;
    host::Ref<host::RichText> coinTextField;
    host::Ref<host::Transform> screenCentere;
    host::Ref<host::Transform> screenPlace;
    host::AudioClip coinAddinSound;
    host::Ref<host::AudioSource> audioSource;
    static host::Event<>& AddCoin();
    host::Event<bool> OnShow;
    bool firstLateUpdate = false;

    bool inAnimation() const { return inAnimation_; }
    // The star total ("CoinData").
    static int collectedCoins();

    void OnFrame() override;
    void OnLateFrame() override;

private:
    static void SetCollectedCoins(int value);
    static int lastCollectedCoins();
    static void SetLastCollectedCoins(int value);

    host::Routine IEAddLastCoins();
    host::Routine MoveStar(host::Ref<host::Transform> star, host::Ref<host::Transform> target);
    void ShowValue(long long value);

    bool inAnimation_ = false;
};
