/*
 * Builds the wash scene anew for each test, takes it down in a fixed order, and gives short
 * helpers for reading back the drops, the icons and the sound. A test makes a tool, hands it to
 * Keep and picks it on the station, which from then on holds a bare pointer to it and ticks it
 * while it is active. The fixture owns the tools, so that pointer has to be cleared before they
 * are destroyed.
 */
#pragma once
// A small wash for the hose and dryer tests: a car with "Body", "Collider" and "Water", a row of
// five tool icons, a drop template, the scene's sounds with "shower" and "Dry", a wallet with
// its star lock, and a station stand-in that ticks the picked tool while it is active.
#include <memory>
#include <string>
#include <vector>

#include "driving/coins/Wallet.h"
#include "kit/sound/GameSoundController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "tests/support/HostFixture.h"
#include "tests/workshop/WashStationStandIn.h"
#include "workshop/wash/StarLockManager.h"
#include "workshop/wash/WashTool.h"
#include "workshop/wash/Water.h"

namespace vroomtest {

class WaterToolsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        analytics = RecordProductAnalytics();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera(10);
        wallet = &host::SceneObject::Create("Wallet").AddComponent<Wallet>();
        auto& locks = host::SceneObject::Create("Locks").AddComponent<StarLockManager>();
        locks.wallet = *wallet;
        station = &host::SceneObject::Create("Station").AddComponent<WashStationStandIn>();

        auto& soundObject = host::SceneObject::Create("Sounds");
        sounds = &soundObject.AddComponent<GameSoundController>();
        sounds->audioSource = soundObject.AddComponent<host::AudioSource>();
        for (const char* name : {"shower", "Dry"})
            sounds->gameSoundItems.push_back(
                {name, std::make_shared<host::AudioClipData>(host::AudioClipData{name, 2.0f, 0, {}})});

        icons = &host::SceneObject::Create("Icons");
        // The icons stand at x = -4, -2, 0, 2 and 4 under their holder, so Icon(k) lies at x = 2k
        // - 4, y = -4.
        for (int i = 0; i < 5; ++i) {
            auto& icon = host::SceneObject::Create("Icon " + std::to_string(i));
            icon.transform().SetParent(&icons->transform());
            icon.transform().SetLocalPosition({-4.0f + 2 * float(i), -4, 0});
        }
        drop = &host::SceneObject::Create("Drop");
        drop->AddComponent<Water>();
        drop->SetActive(false);
        car = &MakeCar("Car", {0, 0, 0});
    }
    void TearDown() override {
        // The station reads this pointer on each frame, so it is dropped before the vector frees
        // the tool behind it.
        station->selected = nullptr;
        tools.clear(); // tools go while their host still runs
        HostTest::TearDown();
    }

    // A car whose "Collider" is a 4 x 2 box over its body.
    static host::SceneObject& MakeCar(const std::string& name, host::Vector3 at) {
        auto& root = host::SceneObject::Create(name);
        root.transform().SetPosition(at);
        auto& body = host::SceneObject::Create("Body");
        body.transform().SetParent(&root.transform(), false);
        // WaterOf finds its target by index, so "Collider" has to stay the first child of the body
        // and "Water" the second.
        auto& collider = host::SceneObject::Create("Collider");
        collider.transform().SetParent(&body.transform(), false);
        auto& box = collider.AddComponent<host::BoxCollider>();
        box.size = {4, 2};
        box.isTrigger = true;
        auto& water = host::SceneObject::Create("Water");
        water.transform().SetParent(&body.transform(), false);
        return root;
    }
    static host::Transform& WaterOf(host::SceneObject& car) {
        return *car.transform().GetChild(0)->GetChild(1);
    }
    host::Transform& Icon(int k) const { return *icons->transform().GetChild(k); }
    // Looks at the fixture's own car only; for another car from MakeCar, count the children of
    // WaterOf(thatCar).
    int Drops() const { return WaterOf(*car).childCount(); }
    // Empty both when no clip is set and when the source is muted, so the two cases look the same
    // to a test.
    std::string LoopClip() const {
        auto& clip = sounds->audioSource->clip();
        return clip && !sounds->audioSource->mute ? clip->name : "";
    }

    // Takes ownership and returns a reference that stays good until TearDown: the vector may move
    // its pointers as it grows, but the tool itself keeps its address.
    template <class T> T& Keep(std::unique_ptr<T> tool) {
        T& t = *tool;
        tools.push_back(std::move(tool));
        return t;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    Wallet* wallet = nullptr;
    WashStationStandIn* station = nullptr;
    GameSoundController* sounds = nullptr;
    host::SceneObject* icons = nullptr;
    host::SceneObject* drop = nullptr;
    host::SceneObject* car = nullptr;
    std::vector<std::unique_ptr<Instrument>> tools;
    int done = 0;
};

} // namespace vroomtest
