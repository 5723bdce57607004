#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace host {
class Skeleton;
}
class CarController;

// Spaces the fire scene's background houses and drops a location now and then while the
// truck speeds.
class FireGameControll : public host::Component {
public:
    host::Ref<CarController> car;
    std::vector<host::Ref<host::Transform>> homes;     // in road order
    std::vector<host::Ref<host::Transform>> locations; // the first is used
    float time = 0, fullTime = 0, lenght = 0;
    bool fullTimenulling = false;

    void OnFrame() override;
};

// Gives each animated flame of a house one of the burning animations.
class FireSetting : public host::Component {
public:
    std::vector<std::string> fires;

    void OnCreate() override;
};

// A fireman figure's walking animations.
class Firemen : public host::Component {
public:
    host::Ref<host::Skeleton> skeleton;
    std::map<std::string, std::string> animations;

    void OnCreate() override;
    void Move(host::Vector3 direction);
    void Stop();
};
