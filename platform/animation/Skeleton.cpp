/*
 * Plays one named animation over a bone tree and turns it into poses in the skeleton's own space.
 * A frame step moves the track time on, raises the end notice when it is due, then rebuilds the
 * poses and raises `bonesUpdated`. World points and attachment corners are read from the stored
 * poses, so a newly set name shows in them only after the next frame step or `UpdateNow`.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace host {

const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

const std::vector<SkeletonAnimation>& Skeleton::animations() const {
    static const std::vector<SkeletonAnimation> none;
    return data ? data->animations : none;
}

const SkeletonAnimation* Skeleton::FindAnimation(const std::string& name) const {
    return data ? data->FindAnimation(name) : nullptr;
}

void Skeleton::SetAnimationName(const std::string& name) {
    // Setting the name of a finished animation does not replay it; clearing the name first does.
    if (name == animation_) return;
    animation_ = name;
    time_ = 0;
    complete_ = false;
    // An unknown name is still stored: its time stays at 0 and the bones keep their setup places.
    if (!name.empty() && !FindAnimation(name))
        Log::Warning("skeleton of '" + object().name + "': no animation \"" + name + "\"");
}

void Skeleton::OnStart() {
    if (animation_.empty() && !startingAnimation.empty()) {
        loop = startingLoop;
        SetAnimationName(startingAnimation);
    }
}

void Skeleton::OnFrame() {
    const SkeletonAnimation* a = FindAnimation(animation_);
    if (a && !complete_) {
        // A copy, since a handler may set another animation while the notice still refers to this
        // name.
        std::string name = animation_;
        time_ += Time::deltaTime() * timeScale;
        if (loop) {
            // One notice per frame at most, however short the animation.
            if (a->duration <= 0 || time_ >= a->duration) {
                // The overshoot carries into the next loop: with duration 1, a time of 1.25
                // becomes 0.25.
                time_ = a->duration > 0 ? std::fmod(time_, a->duration) : 0;
                animationEnded.Raise(*this, name);
            }
        } else if (time_ >= a->duration) {
            time_ = a->duration;
            // Set before the notice, so a handler that starts another animation clears it for
            // good.
            complete_ = true;
            animationEnded.Raise(*this, name);
        }
    }
    // Posing after the notice lets an animation chosen by a handler show in this same frame.
    PoseBones();
    bonesUpdated.Raise(*this);
}

void Skeleton::UpdateNow() {
    PoseBones();
    bonesUpdated.Raise(*this);
}

namespace {
// A bone's key turn and shift at time t: linear between the keys around t, held outside them.
void KeyAt(const std::vector<SkeletonKey>& keys, const std::string& bone, float t, float& rotation,
           Vector2& offset) {
    const SkeletonKey *before = nullptr, *after = nullptr;
    for (auto& k : keys) {
        if (k.bone != bone) continue;
        // The keys may stand in any order, as the whole list is searched; of several at the same
        // time before t, the last listed wins.
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time > t && (!after || k.time < after->time)) after = &k;
    }
    if (!before) before = after;
    if (!after) after = before;
    // A bone without keys leaves the caller's zero turn and shift untouched.
    if (!before) return;
    float span = after->time - before->time;
    // Keys of 10 degrees at 1 s and 50 degrees at 3 s give f = 0.25 and 20 degrees at t = 1.5. The
    // span is 0 when one key serves as both ends.
    float f = span > 0 ? (t - before->time) / span : 0;
    rotation = before->rotation + (after->rotation - before->rotation) * f;
    offset = before->offset + (after->offset - before->offset) * f;
}
} // namespace

void Skeleton::PoseBones() {
    posed_ = true;
    if (!data) {
        poses_.clear();
        return;
    }
    auto found = FindAnimation(animation_) ? data->keys.find(animation_) : data->keys.end();
    const std::vector<SkeletonKey>* keys = found != data->keys.end() ? &found->second : nullptr;
    poses_.assign(data->boneTree.size(), Pose{});
    for (std::size_t i = 0; i < data->boneTree.size(); ++i) {
        const SkeletonBone& b = data->boneTree[i];
        float rotation = b.rotation;
        Vector2 position = b.position;
        if (keys) {
            float turn = 0;
            Vector2 shift;
            KeyAt(*keys, b.name, time_, turn, shift);
            rotation += turn;
            position = position + shift;
        }
        float rad = rotation * 3.14159265f / 180;
        Pose local{{std::cos(rad), std::sin(rad)}, {-std::sin(rad), std::cos(rad)}, position};
        const Pose* parent = nullptr;
        // Only earlier bones are searched, since their poses are already final; a bone whose
        // parent is missing or listed later is placed as a root.
        for (std::size_t j = 0; j < i; ++j)
            if (data->boneTree[j].name == b.parent) parent = &poses_[j];
        if (!parent) {
            poses_[i] = local;
            continue;
        }
        Vector2 o = parent->Apply(local.origin);
        poses_[i] = Pose{parent->ax * local.ax.x + parent->ay * local.ax.y,
                         parent->ax * local.ay.x + parent->ay * local.ay.y, o};
    }
}

const Skeleton::Pose* Skeleton::PoseOf(const std::string& bone) const {
    if (!data) return nullptr;
    // Both bounds are needed: `poses_` keeps its old size when `data` is replaced, until the next
    // posing.
    for (std::size_t i = 0; i < data->boneTree.size() && i < poses_.size(); ++i)
        if (data->boneTree[i].name == bone) return &poses_[i];
    return nullptr;
}

Vector3 Skeleton::BoneWorldPoint(const std::string& bone, Vector2 local) const {
    const Pose* p = PoseOf(bone);
    Vector2 at = p ? p->Apply(local) : local;
    return transform().TransformPoint({at.x, at.y, 0});
}

void Skeleton::AttachmentCorners(const SkeletonAttachment& a, Vector3 (&corners)[4]) const {
    Vector2 half = a.sprite ? a.sprite->size * 0.5f : Vector2{};
    float rad = a.rotation * 3.14159265f / 180;
    float c = std::cos(rad), s = std::sin(rad);
    const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i) {
        // The corner is turned before the offset is added, so the sprite turns about its own
        // centre.
        Vector2 q{a.offset.x + local[i].x * c - local[i].y * s, a.offset.y + local[i].x * s + local[i].y * c};
        corners[i] = BoneWorldPoint(a.bone, q);
    }
}

} // namespace host
