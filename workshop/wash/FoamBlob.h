#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

// The sponge's foam: a few parts that swell to their size where the sponge rubbed.
// (In its own file name: "Soup.h" and "soup.h" would collide on case-blind file systems.)
class soup : public host::Component {
public:
    host::Ref<host::Transform> partsPrefab;
    std::vector<float> speeds;
    std::vector<host::Ref<host::Transform>> items;
    std::vector<host::Vector3> startPositions; // each part's target scale
    host::Bounds bounds;
    int nulls = 0;

    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<bool> done_; // a part that reached its size (or went) is counted once
};
