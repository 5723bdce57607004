/*
 * Measures the main camera's view height in world units and multiplies the object's scale by its
 * ratio to the sprite's height.
 */
#include "shell/ScreenResponceIteam.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

void ScreenResponceIteam::FitToScreen(host::Component*) {
    host::Camera* camera = host::Camera::main();
    if (!camera || !targetSpriterRenderer) {
        host::Log::Error("ScreenResponceIteam " + object().name + ": no camera or no sprite to fit");
        return;
    }
    float h = targetSpriterRenderer->bounds().size.y;
    // Written as a negation so that a height that is not a number is refused too.
    if (!(h > 0)) {
        host::Log::Error("ScreenResponceIteam " + object().name + ": its sprite has no height");
        return;
    }
    float viewHeight = camera->ViewportToWorldPoint({0, 1, 0}).y - camera->ViewportToWorldPoint({0, 0, 0}).y;
    float k = viewHeight / h;
    // Trims the log text: 2.500000 becomes 2.5, and 2.000000 becomes 2.
    std::string text = std::to_string(k);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    host::Log::Info(text + "sizeing");
    transform().SetLocalScale(transform().localScale() * k);
}
