#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"

namespace host {

// A key of one bone in an animation: turned and moved from the bone's setup place, eased
// linearly to the bone's next key.
struct SkeletonKey {
    std::string bone;
    float time = 0;
    float rotation = 0; // degrees, counter-clockwise
    Vector2 offset;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 1; // seconds at time scale 1
};

// A placed bone, relative to its parent (none: the skeleton's own object).
struct SkeletonBone {
    std::string name;
    std::string parent;
    Vector2 position;
    float rotation = 0; // degrees
};

// A sprite carried by a bone, centred at `offset` in the bone's space.
struct SkeletonAttachment {
    std::string bone;
    Sprite sprite;
    Vector2 offset;
    float rotation = 0; // degrees
};

// What a skeleton can play, in the data's order. Authored in content and shared by copies.
struct SkeletonData {
    std::string name;
    std::vector<SkeletonAnimation> animations;
    std::vector<std::string> bones;
    std::vector<SkeletonBone> boneTree;                   // parents before children
    std::vector<SkeletonAttachment> attachments;          // drawn in this order, the last on top
    std::map<std::string, std::vector<SkeletonKey>> keys; // by animation name

    const SkeletonAnimation* FindAnimation(const std::string& animation) const;
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

// The skeletal animation runtime stand-in: one track playing a named animation.
// The end notice `animationEnded` comes when a non-looping animation reaches its duration
// (once) and at every completed loop of a looping one; replacing an animation raises none.
// `bonesUpdated` comes after every frame's pose.
class Skeleton : public Component {
public:
    SkeletonDataRef data;
    bool loop = false;
    float timeScale = 1;
    std::string startingAnimation; // played from the start step
    bool startingLoop = true;
    // Drawing of the attachments, like a renderer's.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Color color = Color::white();

    Event<Skeleton&, const std::string&> animationEnded;
    Event<Skeleton&> bonesUpdated;

    const std::string& animationName() const { return animation_; }
    // A name that differs from the current one starts that animation from its beginning with
    // the current loop flag; the same name changes nothing. An empty name clears the track.
    void SetAnimationName(const std::string& name);

    const std::vector<SkeletonAnimation>& animations() const;
    const SkeletonAnimation* FindAnimation(const std::string& name) const;
    float trackTime() const { return time_; }
    // A non-looping animation that has reached its end.
    bool complete() const { return complete_; }

    // Poses the bones at the current track time now and raises `bonesUpdated`, without
    // advancing: a figure placed this frame shows posed before its first frame step.
    void UpdateNow();
    // Drawn only once posed (by a frame step or UpdateNow).
    bool posed() const { return posed_; }
    // A bone's origin in the world, and a point of its own space (none: the object's).
    Vector3 BoneWorldPoint(const std::string& bone, Vector2 local = {}) const;
    // The attachment's corners in the world, counter-clockwise from its bottom left.
    void AttachmentCorners(const SkeletonAttachment& a, Vector3 (&corners)[4]) const;

    void OnStart() override;
    void OnFrame() override;

private:
    struct Pose { // a bone's place in the skeleton's space: x axis, y axis, origin
        Vector2 ax{1, 0}, ay{0, 1}, origin;
        Vector2 Apply(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
    };
    void PoseBones();
    const Pose* PoseOf(const std::string& bone) const;

    std::string animation_;
    float time_ = 0;
    bool complete_ = false;
    bool posed_ = false;
    std::vector<Pose> poses_; // by boneTree index
};

} // namespace host
