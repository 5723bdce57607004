#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace host {
class SceneObject;
class SpriteRenderer;
class RichText;
class Image;
} // namespace host

// The game's looks: named colours, the vector drawings under assets/art/ (vehicles, button
// icons) and small generated pictures (boxes, wheels, stars, coins). Content builders take
// their looks from here so one place decides what the game looks like.
namespace content::art {

// A colour by name ("road", "grass", "sky", "wheel", "button", "coin", ...); an unknown name
// gets a steady colour of its own, so every new thing is visible at once.
host::Color Colour(std::string_view name);

// Generated pictures, drawn in white and greys so a tint colours them (but "wheel" and
// "coin", which carry their own colours). Kinds: "round box", "circle", "wheel", "star",
// "coin", "arrow right", "arrow left", "arrow up", "arrow down", "person", "note", "horn",
// "phone". `aspect` (width over height)
// keeps a round box's corners round when stretched. Unknown kinds give a plain square.
host::Texture Picture(std::string_view kind, float aspect = 1);

// A sprite of `size` world units: a plain shape, or a generated picture.
host::Sprite Shape(const std::string& name, host::Vector2 size, host::Color tint,
                   host::SpriteShape shape = host::SpriteShape::Box);
host::Sprite Pictured(const std::string& name, std::string_view kind, host::Vector2 size, host::Color tint);

// Adds a sprite renderer with such a sprite to `o`.
host::SpriteRenderer& Paint(host::SceneObject& o, const std::string& name, host::Vector2 size,
                            host::Color tint, int order, host::SpriteShape shape = host::SpriteShape::Box);
host::SpriteRenderer& PaintPicture(host::SceneObject& o, std::string_view kind, host::Vector2 size,
                                   host::Color tint, int order);
// Gives a UI image a generated picture.
void Picture(host::Image& image, std::string_view kind, host::Color colour);

// A drawing from assets/art/ by name ("taxi", "icon_close"), drawn `pixelsHigh` pixels high
// (its width follows its proportions) and sampled smoothly when scaled. A missing drawing
// gives a plain round box, so the thing stays visible.
host::Texture Drawing(std::string_view name, int pixelsHigh);
host::Sprite Drawn(const std::string& name, std::string_view drawing, host::Vector2 size,
                   host::Color tint = host::Color::white(), int pixelsHigh = 256);

// A vehicle as drawn: its drawing (facing right, 200 x 100 units, y down) and where its
// wheels go on it. Wheels are separate sprites so they can turn.
struct WheelSpot {
    host::Vector2 at;
    float radius;
};
struct VehicleLook {
    std::string_view drawing;
    std::vector<WheelSpot> wheels;
};
// By the game's scene number; a number without a vehicle of its own gets a plain car.
const VehicleLook& Vehicle(int scene);
// Where a point of a vehicle drawing lands on a sprite of `size` centred on its object (y up).
host::Vector2 OnDrawing(host::Vector2 spot, host::Vector2 size);

// Puts a white icon for a button's action ("Speed", "Jump", "Call", "Passenger", "Horn",
// "Dance", "Tuning", "Back", "Close", "Gifts", "Settings", "Airport", "Night", "Hospital",
// "Siren", "Catch", "Prison", "House", "Fireman", "Light") over a UI button; unknown actions
// get none.
void ButtonIcon(host::SceneObject& button, std::string_view action);
// Gives a UI image the icon of an action; false for an unknown action.
bool Icon(host::Image& image, std::string_view action);
// A round button face in `face` with the action's icon on it, as one picture: for a button
// whose whole picture is swapped. Its tint is white; the face colour is drawn in.
host::Sprite IconFace(std::string_view action, host::Color face);

// Keeps a screen canvas's layout the same size on any screen: one canvas unit is
// 1/referenceHeight of the screen's height, so a button stays big enough for a finger.
class CanvasScaler : public host::Component {
public:
    float referenceHeight = 360;
    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

// A root screen canvas drawn at `order`, laid out in pixels of a screen `referenceHeight`
// high and scaled now, so children placed right after see its final size.
host::SceneObject& ScreenCanvas(const std::string& name, int order, float referenceHeight = 1080);

} // namespace content::art
