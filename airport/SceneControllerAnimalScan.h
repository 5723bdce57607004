#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airport/Passengers.h"
#include "kit/airport/DragebleObject.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Airplane {

class CamraFollow;

// The metal scan: three turns in which the scanner grows in, its light sweeps and two of the
// passenger's belongings wait on two places; the metal one must go into the box, and it
// then vanishes from the passenger's figure.
class SceneControllerAnimalScan : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    host::Ref<host::SceneObject> scannerHolder;
    host::Ref<host::SceneObject> questionSign;
    host::Ref<host::Transform> prefab; // an item: sprite renderer and collider
    host::Ref<CamraFollow> camraFollow;
    host::Ref<HowToPlayController> howToPlayController;
    // Sprite renderer, SceneButton, child 0 the ready look, child 1 the busy look.
    host::Ref<host::Transform> scanerButtonTransform;
    host::Ref<host::Transform> scanerRender;
    host::Ref<host::Transform> scanerLight; // child 0 sweeps
    std::vector<host::Ref<host::Transform>> places;
    host::Ref<host::Transform> box;
    std::vector<host::Sprite> stuff;
    host::Ref<host::Transform> scnaer;
    std::vector<bool> metals;
    bool scanerItem = false;

    // --- set by the conductor -----------------------------------------------------------
    host::Ref<AirportCharecter> correntCharecter;
    std::function<void()> done;

    // --- run-time -----------------------------------------------------------------------
    int level = 0;
    std::vector<std::shared_ptr<DrugObjects>> drugObjects;

    // Draws in [0, 1] for the place swaps and the shrink delays; none: the host's generator.
    std::function<float()> randomValue;

    void SetCharecter(AirportCharecter& charecter);
    void AnimalScan();
    void animalScanarest();
    void StuffInBuggage(AirportCharecter& charecter);
    void ConditionAction(host::Transform& place, host::Transform& piece);
    // Puts passenger `correntCharecterIndex` of the scene's conductor into the scanner view
    // and the camera on the conductor's station `index`.
    void Scan(int correntCharecterIndex, int index);

    void OnFrame() override;

private:
    float Draw();
    void ButtonLook(bool ready);
    void AimHintAtButton();
    host::Sprite StuffSprite(const AirportCharecter& charecter, int index) const;
};

} // namespace Airplane
