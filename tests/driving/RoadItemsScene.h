#pragma once
#include <vector>

#include "content/roaditems/RoadItemsContent.h"
#include "driving/coins/Coin.h"
#include "driving/coins/CoinCollector.h"
#include "driving/coins/CoinPresenter.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/coins/Wallet.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Assets.h"
#include "platform/storage/Settings.h"
#include "tests/driving/EndlessRoadScene.h"

namespace vroomtest {

// The endless road scene with the road item templates, a wallet with its star counter and a
// coin spawner, and a car that collects stars into that wallet.
class RoadItemsTest : public EndlessRoadTest {
protected:
    void SetUp() override {
        EndlessRoadTest::SetUp();
        content::InstallRoadItems(host());
    }

    void BuildItemsScene() {
        BuildScene();
        host::SceneObject& w = host::SceneObject::Create("Wallet");
        wallet = &content::AddWallet(w);
        presenter = w.GetComponent<CoinPresenter>();
        host::SceneObject& s = host::SceneObject::Create("CoinSpawner");
        coins = &s.AddComponent<CoinSpawner>();
        coins->coin = Template<SpawnItem>("Driving/Coin");
        coins->indefeniteController = road;
        coins->wallet = wallet;
        collector = &car->object().AddComponent<CoinCollector>();
        collector->wallet = wallet;
        car->collector = collector;
        Step(1);
    }

    template <class T> T* Template(const char* path) {
        host::SceneObject* t = host().assets().LoadTemplate(path);
        return t ? t->GetComponent<T>() : nullptr;
    }

    // Counts the touches of each coin: every touch that should reach the wallet.
    void Watch(const std::vector<Coin*>& placed) {
        for (Coin* c : placed)
            c->Collecting.Add([this](Coin*) { ++touched; });
    }

    static int Stored() { return host::settings().GetInt("LastCoinData", -1); }

    Wallet* wallet = nullptr;
    CoinPresenter* presenter = nullptr;
    CoinSpawner* coins = nullptr;
    CoinCollector* collector = nullptr;
    int touched = 0;
};

} // namespace vroomtest
