#pragma once
#include <memory>
#include <string>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"

namespace vroomtest {

// A small tuning car and the pieces a tab needs, for the tab tests. Build it in a test's
// SetUp after HostTest::SetUp.
struct TuningFixture {
    host::SceneObject* car = nullptr;
    CarBaseController* controller = nullptr; // not driving: a bare car component
    host::SpriteRenderer* body = nullptr;
    host::SpriteRenderer* wheels[2] = {nullptr, nullptr};
    host::SpriteMask* elementsMask = nullptr;
    SceneButton* buttonPrefab = nullptr; // inactive template: sprite renderer and box collider
    EmptyMono* mono = nullptr;           // hosts the tabs' routines
    host::Transform* menuParent = nullptr;
    std::shared_ptr<const CarObject> data;

    // A car 6 x 3 at the origin: "Body" (sprite "taxi body", order 5) with "Stikers", "Mask"
    // (a sprite mask) and "Collider" (a polygon trigger), "ElementsMask" under "Body" (custom
    // range on "stikers", -1000 to 100), "Wheels" with two wheel sprites "wheel" at x -2.1 and
    // 2.1, and the root box collider 6 x 3.2; a menu parent at (0, 3, 0). The test adds the main
    // camera first (AddMainCamera(5)).
    void Build() {
        car = &host::SceneObject::Create("Car");
        auto& box = car->AddComponent<host::BoxCollider>();
        box.size = {6, 3.2f};
        box.offset = {0, 2};
        auto& bodyObject = host::SceneObject::Create("Body", &car->transform());
        bodyObject.transform().SetLocalPosition({0, 2.1f, 0});
        body = &bodyObject.AddComponent<host::SpriteRenderer>();
        body->sprite = host::MakeSprite("taxi body", {6.2f, 3.0f});
        body->sortingOrder = 5;
        host::SceneObject::Create("Stikers", &bodyObject.transform());
        auto& mask =
            host::SceneObject::Create("Mask", &bodyObject.transform()).AddComponent<host::SpriteMask>();
        mask.sprite = body->sprite;
        auto& area = host::SceneObject::Create("Collider", &bodyObject.transform());
        auto& polygon = area.AddComponent<host::PolygonCollider>();
        polygon.isTrigger = true;
        polygon.SetPoints({{-3, -1.5f}, {3, -1.5f}, {3, 1.5f}, {-3, 1.5f}});
        auto& em = host::SceneObject::Create("ElementsMask", &bodyObject.transform());
        elementsMask = &em.AddComponent<host::SpriteMask>();
        elementsMask->sprite = host::MakeSprite("windows", {2, 1});
        em.transform().SetLocalPosition({0, 0.8f, 0});
        elementsMask->isCustomRangeActive = true;
        elementsMask->frontSortingLayerName = elementsMask->backSortingLayerName = "stikers";
        elementsMask->backSortingOrder = -1000;
        elementsMask->frontSortingOrder = 100;
        auto& wheelsObject = host::SceneObject::Create("Wheels", &car->transform());
        for (int i = 0; i < 2; ++i) {
            auto& w =
                host::SceneObject::Create(i == 0 ? "WheelBack" : "WheelFront", &wheelsObject.transform());
            w.transform().SetLocalPosition({i == 0 ? -2.1f : 2.1f, 0.6f, 0});
            wheels[i] = &w.AddComponent<host::SpriteRenderer>();
            wheels[i]->sprite = host::MakeSprite("wheel", {1.2f, 1.2f});
            wheels[i]->sortingOrder = 7;
        }
        controller = &car->AddComponent<CarBaseController>();
        controller->_collider = box;
        controller->_elementsMask = *elementsMask;
        controller->_body = bodyObject.transform();

        auto& button = host::SceneObject::Create("TuningButton");
        button.AddComponent<host::SpriteRenderer>();
        button.AddComponent<host::BoxCollider>();
        buttonPrefab = &button.AddComponent<SceneButton>();
        button.SetActive(false);
        mono = &host::SceneObject::Create("Garage").AddComponent<EmptyMono>();
        menuParent = &host::SceneObject::Create("Buttons").transform();
        menuParent->SetPosition({0, 3, 0});
        data = TestObject();
    }

    // 3 colours, 3 tyres (the first is the car's "wheel") and 4 stickers, plain pictures.
    static std::shared_ptr<const CarObject> TestObject() {
        auto o = std::make_shared<CarObject>();
        const char* colours[] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            o->carColors.push_back({host::MakeSprite(std::string("paint ") + colours[i], {1, 1}),
                                    host::MakeSprite(std::string("taxi ") + colours[i], {6.2f, 3.0f})});
        auto wheels = std::make_shared<Wheels>();
        wheels->wheels.push_back(
            {host::MakeSprite("stock button", {1, 1}), host::MakeSprite("wheel", {1.2f, 1.2f})});
        wheels->wheels.push_back(
            {host::MakeSprite("sport button", {1, 1}), host::MakeSprite("sport", {1.2f, 1.2f})});
        wheels->wheels.push_back(
            {host::MakeSprite("star button", {1, 1}), host::MakeSprite("star", {1.2f, 1.2f})});
        o->wheelsObject = wheels;
        auto stickers = std::make_shared<Stikers>();
        for (const char* s : {"heart", "flame", "bolt", "paw"})
            stickers->stikers.push_back({host::MakeSprite(std::string(s) + " button", {1.2f, 1.2f}),
                                         host::MakeSprite(s, {1, 1}), nullptr});
        o->stikerObject = stickers;
        return o;
    }

    // The button pictures of each kind, in data order, as the garage hands them to the tabs.
    std::vector<host::Sprite> ColorItems() const {
        std::vector<host::Sprite> v;
        for (auto& c : data->carColors)
            v.push_back(c.colorButtonSprite);
        return v;
    }
    std::vector<host::Sprite> WheelItems() const {
        std::vector<host::Sprite> v;
        for (auto& w : data->wheelsObject->wheels)
            v.push_back(w.wheelButtonSprite);
        return v;
    }
    std::vector<host::Sprite> StikerItems() const {
        std::vector<host::Sprite> v;
        for (auto& s : data->stikerObject->stikers)
            v.push_back(s.stikerButton);
        return v;
    }

    std::shared_ptr<CarDesign> Design() const { return std::make_shared<CarDesign>(*controller); }
};

} // namespace vroomtest
