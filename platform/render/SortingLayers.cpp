#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace host {

namespace {
// Every layer the game draws on, back to front: the car's dirt and stickers sit on the car
// body, the puzzle tray over the road, the hint hand over the pieces it points at, a prize
// over all of the game, and a dragged tyre in front of everything.
const std::vector<std::string> kLayers{"Default", "durt",  "stikers",     "puzzle",
                                       "hand",    "Prize", "InfrontOfAll"};

std::vector<std::string>& List() {
    static std::vector<std::string> names = kLayers;
    return names;
}
} // namespace

int SortingLayers::IndexOf(const std::string& name) {
    auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return int(it - l.begin());
    it = std::find(l.begin(), l.end(), "Default");
    return int(it - l.begin());
}

void SortingLayers::Define(const std::vector<std::string>& namesInOrder) {
    auto& l = List();
    l = namesInOrder;
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

} // namespace host
