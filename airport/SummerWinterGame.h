#pragma once
#include <memory>
#include <vector>

#include "kit/airport/DragebleObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "shell/SceneChangeController.h"

// One item of the packing pool and the season it belongs to.
struct SpriteIteam {
    host::Sprite sprite;
    bool winter = false; // false: a summer item
};

// The season prologue of the two airport worlds: each turn offers two items of the other
// season and one of this world's, and only that one goes into the suitcase. When the pool
// cannot fill a turn, the scene fades to the airport. The items are `DragObj` pieces (the
// airport drag engine's plain six-argument form).
class SummerWinterGame : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    bool GameTypeWinter = false;
    host::Ref<host::SpriteRenderer> drugablePrefab; // template with a 2D collider
    std::vector<SpriteIteam> sprites;               // items leave the pool as turns take them
    std::vector<host::Ref<host::Transform>> places; // the three spots of a turn
    host::Ref<host::Transform> effect;              // template shown where an item is packed
    host::Ref<host::Transform> point;               // the suitcase, the only drop target

    // --- run-time -----------------------------------------------------------------------
    std::vector<std::shared_ptr<DragObj>> dragObjs; // the running turn's items
    int index = 0;                                  // packed items so far

    // Takes the next turn's items out of the pool: the first two of the other season and the
    // first of this season, in pool order, on shuffled spots.
    std::vector<SpriteIteam> Set();
    void GetSet();
    bool ConditionThis(host::Transform& place, host::Transform& item);
    void ConditionAction(host::Transform& place, host::Transform& item);
    void lockedMenu() {}

    void OnStart() override;
    void OnFrame() override;

private:
    void End();

    // Engines of a finished turn: one of them is still inside its own placement callback,
    // so they live until the next frame.
    std::vector<std::shared_ptr<DragObj>> retired_;
    std::shared_ptr<SceneChangeController> change_;
};
