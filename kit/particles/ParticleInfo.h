#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

// State of one sprite particle; the gift and snow effects use it too.
struct ParticleInfo {
    host::Ref<host::Transform> transform;
    float offset = 0; // phase, radians
    float swing = 0;  // width of the sideways sway
    host::Vector3 startPosition;
    host::Vector3 direction;
    float speed = 0;
    host::Ref<host::SpriteRenderer> renderer;
    bool isActive = false;
    int rotateSize = 0;
    host::Vector3 finalScale;
    float moveWithCameraFactor = 0;
    host::Vector3 currentCameraPosition;
    float roatation = 0; // degrees
    float lifeTime = 0;

    void Initialize(float offset_, float swing_, bool isActive_, float speed_, host::Vector3 startPosition_,
                    float moveWithCameraFactor_) {
        offset = offset_;
        swing = swing_;
        isActive = isActive_;
        speed = speed_;
        startPosition = startPosition_;
        moveWithCameraFactor = moveWithCameraFactor_;
    }
    bool SetActive(bool state) {
        isActive = state;
        return isActive;
    }
};
