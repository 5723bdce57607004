#include "workshop/tuning/Stickers.h"

#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"

Stickers::Stickers(std::vector<host::Sprite> stikerItems, host::Transform* lock, host::Transform& menuParent,
                   SceneButton& button, host::Component& host, CarTuning& garage)
    : TuningTab(std::move(stikerItems), lock, menuParent, button, host), carTuning(&garage) {
    tunningButton = TunningButton::stickers;
    CreateMenu();
}

Stickers::~Stickers() = default;

void Stickers::SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> design,
                      std::shared_ptr<const CarObject> data) {
    TuningTab::SetCar(carBase, std::move(design), std::move(data));
}

void Stickers::Update() {}

void Stickers::CreateMenu() {}

void Stickers::Selector(int) {}

void Stickers::CancelDrug() {}

void Stickers::RemoveSelection() {
    selectedStiker = {};
}

void Stickers::SetUpSticerDurging(host::SpriteRenderer&, host::SceneObject&, SimpleDrug&) {}

void Stickers::HideStickers() {}

void Stickers::SaveStickers() {}

void Stickers::Clear() {}
