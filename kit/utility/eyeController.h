#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

// Cartoon eyes whose pupils wander toward a new random offset every 0.5 to 2 s, drawn just
// above the body they sit on.
class eyeController : public host::Component {
public:
    std::vector<host::Ref<host::Transform>> eyes; // the pupils, authored
    host::Vector3 pos;                            // target offset, x and y in [-1, 1]
    host::Ref<host::Renderer> renderer;           // this object's own renderer
    float t = 0;
    float delta = 2;

    // Gives the renderers below each eye's grandparent sorting orders just above this one's
    // (one more per level); the vehicles call it after seating a character.
    void RecalcSorting();
    void Recalculate();
    void SortUp(host::Transform& sortTransform, int sort, int deep, int step);

    void OnStart() override;
    void OnFrame() override;
};
