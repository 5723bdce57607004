/*
 * Turns a look's drawn wheel spots into simulated wheels hung on the car's body, with a dust
 * emitter beside each. Spots are ranked by their x, and that rank decides the child order and
 * names, while the handles go back into `parts` under the original spot index. The car's body and
 * its shell sprite must already be in `parts`, since both are dereferenced unchecked. With no
 * spots, the two groups are still created, but empty.
 */
#include "content/vehicle/PhysicsWheels.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Renderer.h"

namespace content {

namespace {
// The circle and the picture are made at this radius and scaled to the drawn wheel, so the
// tyre tab's pictures fit every wheel size.
constexpr float kUnitRadius = 0.6f;
const host::Color kDust{0.55f, 0.42f, 0.3f, 0.8f};
} // namespace

void AddPhysicsWheels(host::SceneObject& root, const CarLook& look, CarParts& parts) {
    const std::vector<art::WheelSpot>& spots = look.jointWheels;
    host::Vector2 size = parts.shellSprite->sprite->size;
    // Children in order back, front, then the middle ones from the back.
    std::vector<std::size_t> order(spots.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not spots, so each wheel can still find its own slot; spots with equal x keep
    // the look's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spots[a].at.x < spots[b].at.x; });
    // Moves the last index to second place: ranks 0 1 2 3 become 0 3 1 2. Two wheels or fewer are
    // already in order.
    if (order.size() > 2) std::rotate(order.begin() + 1, order.end() - 1, order.end());

    host::SceneObject& group = Child(root, "Wheels");
    host::SceneObject& dustGroup = Child(root, "Dust");
    // Sized up front because the loop fills the slots by spot index, out of sequence.
    parts.joints.assign(spots.size(), {});
    parts.dust.assign(spots.size(), {});
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::size_t i = order[k];
        host::Vector2 at = art::OnDrawing(spots[i].at, size);
        at.y += look.bodyY;
        // Drawing units to world units, the drawing being 200 wide: radius 20 on a 6-unit picture
        // gives 0.6, so scale 1.
        float radius = spots[i].radius / 200 * size.x;
        std::string name = k == 0 ? "WheelBack" : k == 1 ? "WheelFront" : "Wheel " + std::to_string(k);
        host::SceneObject& wheel = Child(group, name, {at.x, at.y, 0});
        wheel.layer = root.layer;
        float scale = radius / kUnitRadius;
        wheel.transform().SetLocalScale({scale, scale, 1});
        wheel.AddComponent<host::Body>().SetMass(look.wheelMass);
        auto& circle = wheel.AddComponent<host::CircleCollider>();
        circle.radius = kUnitRadius;
        circle.friction = 1;
        auto& joint = wheel.AddComponent<host::WheelJoint>();
        joint.connectedBody = *parts.body;
        joint.suspensionAngle = 90;
        joint.suspensionFrequency = 5;
        joint.suspensionDamping = 0.7f;
        auto& picture = wheel.AddComponent<host::SpriteRenderer>();
        const float d = kUnitRadius * 2;
        picture.sprite = art::Pictured("wheel", "wheel", {d, d}, host::Color::white());
        picture.sortingOrder = 7;
        parts.joints[i] = joint;

        // At the wheel's foot, thrown back and up.
        host::SceneObject& puff = Child(dustGroup, "Dust " + std::to_string(i), {at.x, at.y - radius, 0});
        puff.transform().SetRotation(host::Quaternion::Euler(0, 0, 150));
        auto& dust = puff.AddComponent<host::ParticleSystem>();
        dust.playOnStart = false;
        dust.startColor = dust.colorOverLifetime = kDust;
        // Must follow the joint assignment above, which sets the alpha too; the dust keeps its
        // colour and fades out.
        dust.colorOverLifetime.a = 0;
        dust.coneAngle = 60;
        dust.startSpeed = 2;
        dust.startLifetime = 0.6f;
        dust.startSize = 0.35f;
        dust.sizeOverLifetime = 2;
        dust.sortingOrder = 8;
        parts.dust[i] = dust;
    }
}

} // namespace content
