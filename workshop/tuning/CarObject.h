#pragma once
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"

// The authored tuning data of a car family: the body colours, tyres and stickers the garage
// offers. Look-ups compare sprite names, take the first match and give an empty record
// (every sprite empty) when nothing matches.
enum class CarName : int { Taxi = 0, Fire = 1, Ambulance = 2, Police = 3, Icecream = 4, Bus = 5 };

struct CarColor {
    host::Sprite colorButtonSprite; // the colour's menu button
    host::Sprite carColorSprite;    // the whole body in that colour
};

struct Stiker {
    host::Sprite stikerButton; // the menu button, also shown while dragged
    host::Sprite stiker;       // as it looks on the car
    host::Sprite stikerDurt;   // nothing reads it
};

struct Stikers {
    std::vector<Stiker> stikers;
};

struct Wheel {
    host::Sprite wheelButtonSprite;
    host::Sprite wheelSprite; // the tyre as mounted
    int _price = 0;           // nothing reads it
};

struct Wheels {
    std::vector<Wheel> wheels;
};

struct CarObject {
    CarName name = CarName::Taxi; // nothing reads it
    std::vector<CarColor> carColors;
    std::shared_ptr<const Stikers> stikerObject;
    std::shared_ptr<const Wheels> wheelsObject;

    CarColor GetColor(const host::Sprite& sprite) const; // by colorButtonSprite
    Wheel GetWheels(const host::Sprite& sprite) const;   // by wheelButtonSprite
    Stiker GetStiker(const host::Sprite& sprite) const;  // by stikerButton or stiker
};
