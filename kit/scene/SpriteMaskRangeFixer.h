#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"

// Gives one group of renderers and its masks a private sorting range, so each mask clips
// only its own group: every fixer that starts takes the next even order.
class SpriteMaskRangeFixer : public host::Component {
public:
    static int& index(); // shared by every fixer of the run

    std::vector<host::Ref<host::Renderer>> renderers; // authored
    std::vector<host::Ref<host::SpriteMask>> masks;   // authored
    std::string sortingLayerName;                     // authored

    void OnStart() override;
};
