#pragma once

// The speeds of a car. Every part holding one keeps its own copy.
struct CarConfig {
    float speed = 0;      // cruise: the target with the motor on and no nitro
    float nitroSpeed = 0; // added under nitro; stored as given x 1.3
    float inercionConstant = 20;
    float inercionConstantOnNitro = 4;
    float inecionMultiplayerOnNitro = 0.2f;

    CarConfig(float speed, float nitroSpeed) : speed(speed), nitroSpeed(nitroSpeed * 1.3f) {}
};
