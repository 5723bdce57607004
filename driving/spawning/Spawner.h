#pragma once
#include <iterator>
#include <memory>

#include "driving/taking/TakeIteam.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class IndefeniteController;
class RoadPrefab;
class SpawnItem;

// Places runs of road items from a template. It holds no state; make one when needed.
class Spawner {
public:
    enum class SpawnPlacement { OnRoad = 0, OnRoadBonusPlaces = 1, NearToPlayer = 2, RightOnRoad = 3 };

    // A lazy run of spawned items: nothing is computed until the first item is asked for,
    // and each request creates the next item. A walk cannot be rewound; walking again starts
    // afresh with a new base point.
    class Sequence {
    public:
        struct Args {
            host::Ref<IndefeniteController> road;
            host::Ref<SpawnItem> prefab;
            int count = 0;
            SpawnPlacement placement = SpawnPlacement::OnRoad;
            float placementUpoffset = 0;
            bool scaleByScreen = false;
            float size = 4;
            host::Vector3 spawnOffset;
            RoadItemType roadItem = RoadItemType::None;
        };

        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = SpawnItem*;
            using difference_type = std::ptrdiff_t;
            using pointer = SpawnItem**;
            using reference = SpawnItem*;

            iterator() = default;
            SpawnItem* operator*() const { return current_; }
            iterator& operator++();
            void operator++(int) { ++*this; }
            bool operator==(const iterator& o) const { return done() == o.done(); }

        private:
            friend class Sequence;
            explicit iterator(Sequence* owner) : owner_(owner) {}
            bool done() const { return !owner_; }
            Sequence* owner_ = nullptr;
            SpawnItem* current_ = nullptr;
        };

        explicit Sequence(Args args) : args_(std::move(args)) {}

        // Starts a fresh walk and creates its first item.
        iterator begin();
        iterator end() { return {}; }
        // The next item of the running walk, or none past the last.
        SpawnItem* Next();
        // The first item of a fresh walk (none when the run is empty).
        SpawnItem* First();

    private:
        void StartWalk();
        SpawnItem* Create(int i);

        Args args_;
        bool walking_ = false;
        int index_ = 0;
        float spacing_ = 15;
        host::Vector3 b_, n_, b2_, d_;
        host::Ref<RoadPrefab> piece_;
        bool baseFound_ = true;
    };

    Sequence IECreateScoreOpening(IndefeniteController& indefeniteController, SpawnItem& prefab, int count,
                                  SpawnPlacement spawnPlacement, float placementUpoffset, bool scaleByScreen,
                                  float size, host::Vector3 spawnOffset, RoadItemType roadItem);
    // One item prepared as a gift or finish trigger: touched as soon as the car reaches its x.
    SpawnItem* CreateGiftScore(IndefeniteController& indefeniteController, SpawnItem& prefab,
                               SpawnPlacement placement, float placementOffset);
    SpawnItem* CreateScore(host::Vector3 position, host::Quaternion rotation, SpawnItem& prefab,
                           bool scaleByScreen, float size);
    // Whether the road beyond the view is a slope fit for a bonus arc.
    bool IsBonusPlace(IndefeniteController& indefeniteController, host::Vector3& pos, host::Vector3& posRight,
                      host::Vector3& normal);
    bool IsBonusPlace(IndefeniteController& indefeniteController, host::Vector3& pos, host::Vector3& posRight,
                      host::Vector3& normal, float threshold);
};
