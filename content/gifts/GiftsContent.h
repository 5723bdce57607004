#pragma once
#include <string>
#include <vector>

namespace host {
class Host;
class Scene;
class SceneObject;
} // namespace host
class GiftsMenu;
class SettingsMenuController;

namespace content {

// One gift figure: its drawing on a skeleton whose first animation is the show, a state
// machine with the boolean "Winter", and the "BGbone" that carries the backdrop.
void BuildGiftFigure(host::SceneObject& root, const std::string& name);
// "Gifts/<name>" and its icon for every name of the gifts catalogue, the gift scene
// template "Gift" and its backdrop.
void InstallGifts(host::Host& host);

namespace gifts {

// The catalogue's names as the asset "Gifts/names" lists them.
std::vector<std::string> CatalogueNames();
// Where a gift's icon template is.
std::string IconPath(const std::string& name);
// The gifts collection of the main menu: its backdrop, title, back button and icons, wired to
// the settings panel that opens it.
void BuildGiftsMenu(GiftsMenu& menu, SettingsMenuController& settings);
// The daily gift presenter of the main menu, with what it shows once the scene "Gift" has loaded.
void PlaceDailyGift();
// The scene "Gift" the daily gift opens.
void BuildGiftScene(host::Scene& scene);

} // namespace gifts
} // namespace content
