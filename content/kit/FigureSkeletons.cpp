// Limbs for the road games' skeletal figures, so the skeletons show and move.
#include "content/kit/FigureSkeletons.h"

namespace content {

// Appends bones, attachments and keys to what the data already holds, so arms and legs can be
// added by separate calls with different names.
void AddLimbs(host::SkeletonData& data, const std::string& name, host::Vector2 leftJoint,
              host::Vector2 rightJoint, host::Vector2 size, host::Color colour,
              const std::vector<std::pair<std::string, float>>& swings) {
    host::Sprite limb = host::MakeSprite(name, size, colour, host::SpriteShape::Circle);
    const std::string left = name + " left", right = name + " right";
    for (auto [bone, joint] : {std::pair{left, leftJoint}, std::pair{right, rightJoint}}) {
        data.bones.push_back(bone);
        data.boneTree.push_back({bone, "", joint, 0});
        // Half the height down puts the limb's top at the joint: a height of 0.8 gives -0.4.
        data.attachments.push_back({bone, limb, {0, -size.y / 2}, 0});
    }
    for (auto& [animation, angle] : swings) {
        // Add the animations to the data first: one not found here gets a one-second swing.
        const host::SkeletonAnimation* a = data.FindAnimation(animation);
        float d = a ? a->duration : 1;
        auto& keys = data.keys[animation];
        // With 30 degrees over 2 s the left bone has keys 0, -30 and 0 at 0, 1 and 2 s.
        for (auto [bone, turn] : {std::pair{left, -angle}, std::pair{right, angle}}) {
            keys.push_back({bone, 0, 0, {}});
            keys.push_back({bone, d / 2, turn, {}});
            keys.push_back({bone, d, 0, {}});
        }
    }
}

} // namespace content
