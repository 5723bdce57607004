#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// The road-side scenery of a piece: a share of its elements is shown at random.
class Nature : public host::Component {
public:
    float intensity = 1;                                    // the share of elements shown
    std::vector<host::Ref<host::Transform>> natureElements; // empty: the group's children

    // intensity x element count, halves to even.
    int roadNatureElementCount();
    // Shows that many elements picked at random (a pick can repeat); hides nothing.
    void SetRandomNature();
    // Hides every element whose x lies within maxDistance of the position's.
    void DeactivateNatureOnPosition(host::Vector3 position, float maxDistance);
    // Gives each child's sprite the rank of its height as sorting order, highest first.
    void UpdateNatureSortingOrders();
    int GetRandomIndex();
    void SetNatureToCollider(host::Collider*) {}
    void RandomizeNature() {}

private:
    std::vector<host::Ref<host::Transform>>& Elements();
};
