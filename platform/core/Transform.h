#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace host {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the ordered
// list of its children. World values are composed through the parent chain on demand.
class Transform : public Tracked {
public:
    ~Transform();

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    SceneObject& object() const { return *object_; }
    Transform* parent() const { return parent_; }
    Transform& root();

    // Keeps the world position, rotation and scale unless `keepWorld` is false.
    void SetParent(Transform* newParent, bool keepWorld = true);

    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;      // true for itself too
    Transform* FindChild(std::string_view name) const; // direct children only

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Moves by `delta` in its own axes (`self`) or in world axes.
    void Translate(const Vector3& delta, bool self = true);
    void Rotate(const Vector3& eulerDegrees, bool self = true);

    // Set by every write and reparenting until the host's changed list is taken (the physics
    // sync reads only what is listed there, and the subtrees below).
    bool changed() const { return changed_; }

private:
    friend class SceneObject;
    friend class Host;
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    void DetachFromParent();
    void MarkChanged() {
        if (!changed_) Listed();
    }
    void Listed();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    bool changed_ = false;
    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace host
