#include "content/workshop/GiraffeSkeleton.h"

#include "content/art/Art.h"

namespace content {

namespace {
// Where the parts sit, in world units at scale 1 (the drawings are 100 pixels a unit).
constexpr host::Vector2 kBodySize{2.4f, 2.6f};
constexpr host::Vector2 kNeckSize{1.2f, 2.6f};
constexpr host::Vector2 kShoulder{0.72f, 2.0f};
constexpr host::Vector2 kRump{-0.98f, 1.9f};
constexpr host::Vector2 kTailSize{0.12f, 0.75f};
} // namespace

std::shared_ptr<host::SkeletonData> GiraffeSkeleton() {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "giraffe";
    data->animations = {{"Idle 1", 2.4f}, {"Idle 2", 1.6f}, {"watering 2", 3.2f}};
    data->bones = {"body", "tail", "neck"};
    data->boneTree = {{"body", "", {0, 0}, 0}, {"tail", "body", kRump, 0}, {"neck", "body", kShoulder, 0}};
    // Tail behind the body, the neck in front of the shoulder.
    data->attachments = {
        {"tail",
         art::Shape("giraffe tail", kTailSize, host::Color{0.63f, 0.38f, 0.16f, 1}),
         {0, -kTailSize.y / 2},
         0},
        {"body",
         art::Drawn("giraffe body", "wash_giraffe", kBodySize, host::Color::white(), 260),
         {0, kBodySize.y / 2},
         0},
        // The neck's base (45, 255 of its 120 x 260 drawing) on the shoulder, so it bends there.
        {"neck",
         art::Drawn("giraffe neck", "wash_giraffe_neck", kNeckSize, host::Color::white(), 260),
         {0.15f, 1.25f},
         0},
    };
    auto& sway = data->keys["Idle 1"];
    sway = {{"neck", 0, 0, {}},    {"neck", 0.8f, 6, {}}, {"neck", 1.6f, -4, {}},
            {"neck", 2.4f, 0, {}}, {"tail", 0, 0, {}},    {"tail", 1.2f, 15, {}},
            {"tail", 2.4f, 0, {}}, {"body", 0, 0, {}},    {"body", 1.2f, 0, {0, 0.03f}},
            {"body", 2.4f, 0, {}}};
    auto& nod = data->keys["Idle 2"];
    nod = {{"neck", 0, 0, {}},    {"neck", 0.4f, -10, {}}, {"neck", 0.8f, 0, {}},   {"neck", 1.6f, 0, {}},
           {"tail", 0, 0, {}},    {"tail", 0.2f, 25, {}},  {"tail", 0.4f, -20, {}}, {"tail", 0.6f, 20, {}},
           {"tail", 0.8f, 0, {}}, {"tail", 1.6f, 0, {}}};
    // Down over the car in half a second, a small wobble while it showers, then up again.
    auto& water = data->keys["watering 2"];
    water = {{"neck", 0, 0, {}},      {"neck", 0.5f, -38, {}}, {"neck", 1.2f, -34, {}},
             {"neck", 1.9f, -40, {}}, {"neck", 2.6f, -35, {}}, {"neck", 3.2f, 0, {}},
             {"tail", 0, 0, {}},      {"tail", 1.0f, 12, {}},  {"tail", 2.0f, -8, {}},
             {"tail", 3.2f, 0, {}}};
    return data;
}

} // namespace content
