#pragma once
#include <string>
#include <vector>

namespace host {

// Named sorting layers in drawing order; "Default" is always there. The game's table is in
// place from start-up; Define replaces it (tests).
class SortingLayers {
public:
    static int IndexOf(const std::string& name); // the default layer's index for an unknown name
    static void Define(const std::vector<std::string>& namesInOrder);
    static const std::vector<std::string>& Names();
};

} // namespace host
