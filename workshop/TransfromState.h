#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// A parked car's pose and the camera it left, to put both back afterwards.
struct TransfromState {
    host::Quaternion rotation = host::Quaternion::Identity();
    host::Vector3 position;
    host::Vector3 scale{1, 1, 1};
    host::Vector3 cameraPosition;
    float height = 0; // the camera's view size
    int wheelsSort = 0;

    TransfromState() = default;
    TransfromState(host::Quaternion rotation, host::Vector3 position, host::Vector3 scale,
                   host::Vector3 cameraPosition, float height, int wheelsSort)
        : rotation(rotation), position(position), scale(scale), cameraPosition(cameraPosition),
          height(height), wheelsSort(wheelsSort) {}
};
