/*
 * Keeps the tree of transforms and composes world values from local ones by walking up the parents
 * on each call. World setters convert into the parent's space and end in the local setters, which
 * put the transform on the host's changed list if it is not there yet. An object is listed either
 * among its parent's children or among its scene's roots, so reparenting detaches before it
 * attaches.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"

namespace host {

namespace {
// A zero scale cannot be undone, so that axis yields 0 instead of infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
Vector3 DivScale(const Vector3& v, const Vector3& s) {
    return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)};
}
} // namespace

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        // An object missing from its list reads as index 0, the same as the first sibling.
        return it == list.end() ? 0 : int(it - list.begin());
    }
    if (!object_->scene()) return 0;
    const auto& roots = object_->scene()->roots();
    auto it = std::find(roots.begin(), roots.end(), object_);
    return it == roots.end() ? 0 : int(it - roots.begin());
}

// The index counts places after the item is taken out: in A B C D, moving A to 2 gives B C A D.
// Values outside the list are clamped to its ends.
template <class V, class T> static void MoveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (object_->scene())
        MoveTo(object_->scene()->roots_, object_, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::FindChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->object().name == name) return c;
    return nullptr;
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    } else if (object_->scene()) {
        auto& roots = object_->scene()->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), object_), roots.end());
    }
}

Transform::~Transform() {
    // The host's list holds raw pointers, so a listed transform must take itself out before it
    // goes.
    if (changed_ && Host::Exists()) std::erase(Host::Current().changedTransforms_, this);
}

void Transform::Listed() {
    // Without a host the flag stays false, so a later write can still list the transform once a
    // host exists.
    if (!Host::Exists()) return;
    changed_ = true;
    Host::Current().changedTransforms_.push_back(this);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    // Setting the same parent again returns here and so keeps the sibling order.
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return; // would make a cycle
    // World values are composed through the parent, so they must be read before it changes.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->object().scene() != object_->scene())
            Host::Current().scenes().MoveObjectToScene(*object_, *newParent->object().scene());
    } else if (object_->scene()) {
        object_->scene()->roots_.push_back(object_);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local scale 0.5.
        SetLocalScale(DivScale(worldScale, parentScale));
    }
    MarkChanged(); // a new parent moves it even when its locals stay
    if (Host::Exists()) {
        // Being active depends on the ancestors, so a new parent can switch this object on or off.
        bool parentActive = !parent_ || parent_->object().activeInHierarchy();
        Host::Current().RefreshActive(*object_, parentActive);
    }
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so the parent's inverse has to be applied on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis, whatever the rotations between levels, so an uneven parent
    // scale never skews a rotated child.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse order: shift, rotation, then scale. With position 10, no
    // rotation and scale 2, world 16 becomes (16 - 10) / 2 = 3.
    return DivScale(Quaternion::Inverse(rotation()) * (world - position()), lossyScale());
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool self) {
    SetPosition(position() + (self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool self) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

} // namespace host
