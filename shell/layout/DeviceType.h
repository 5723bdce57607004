#pragma once
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };

class DeviceTypeChecker {
public:
    // Phone when the screen is at least twice as wide as high or at most 6.5 inches across.
    static ENUM_Device_Type GetDeviceType();
    static ENUM_Device_Type GetDeviceType(int width, int height, float dpi);
};

// Shows the phone root or the tablet root, whichever the screen is.
class MultiCanvas : public host::Component {
public:
    std::vector<host::Ref<host::SceneObject>> screenTransfroms; // [0] phone, [1] tablet
    std::map<ENUM_Device_Type, host::Ref<host::SceneObject>> screens;

    void OnStart() override;
    void OnFrame() override;
};
