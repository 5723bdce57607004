#pragma once
#include <memory>
#include <vector>

#include "kit/drag/SimpleDrug.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/TuningTab.h"

class CarTuning;
class DurtController;

// The sticker tab: a sticker pulled off its button and dropped on the body stays there and can
// be dragged again; dropped beside the car it is thrown away.
class Stickers : public TuningTab {
public:
    Stickers(std::vector<host::Sprite> stikerItems, host::Transform* lockPrefab, host::Transform& parent,
             SceneButton& buttonPrefab, host::Component& mono, CarTuning& carTuning);
    ~Stickers() override;

    std::vector<std::unique_ptr<SimpleDrug>> stikerDrug; // the stickers this tab laid, dragged one too
    Stiker selectedStiker;
    host::Ref<host::SpriteMask> elematnsMask;
    host::Ref<DurtController> durtController;
    int stikerSortingLayer = 0; // the next new sticker's order; only grows
    host::Ref<CarTuning> carTuning;

    void SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> carDesign,
                std::shared_ptr<const CarObject> carObject) override;
    void Update() override;
    using TuningTab::CreateMenu;
    void CreateMenu() override;
    void Selector(int index) override;
    void CancelDrug() override;

    void RemoveSelection();
    // Prepares a sticker already on the car for dragging.
    void SetUpSticerDurging(host::SpriteRenderer& renderer, host::SceneObject& stiker, SimpleDrug& drug);
    void HideStickers();
    void SaveStickers();
    void Clear();

protected:
    const char* MenuName() const override { return "Stickers"; }

private:
    void CreateStiker();
    // The sticker drop rule for the sticker at `stiker`; true when it stays on the car.
    // `external` is a drag helper outside stikerDrug (a sticker set up by the garage).
    bool DropStiker(host::Transform* stiker, SimpleDrug* external, bool setUp);
    // Takes a helper out of stikerDrug without freeing it: drop actions run inside its calls.
    void Retire(const SimpleDrug* drug);

    host::RoutineHandle toMouse_;                      // the new sticker's one-frame wait
    host::Ref<SimpleDrug> pending_;                    // the new sticker until its drag starts
    std::vector<std::unique_ptr<SimpleDrug>> retired_; // freed at the next frame step
};
