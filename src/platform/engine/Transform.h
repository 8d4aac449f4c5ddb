#pragma once

#include <cstddef>
#include <string_view>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;

// Pose of a scene object relative to its parent; the hierarchy itself is kept
// by GameObject, which owns its children in sibling order.
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }

    Transform* parent() const;
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // Child by name or by a '/'-separated path of names, inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    // The world position, rotation and scale together; a child's from its parent's, so that a walk
    // down the hierarchy forms each one with a step instead of a walk up.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    };
    Pose world() const;
    // This transform's world pose under a parent whose world pose is `parent`.
    Pose Under(const Pose& parent) const {
        return {parent.Apply(localPosition_), parent.rotation * localRotation_,
                Vector3::Scale(parent.scale, localScale_)};
    }

    Vector3 TransformPoint(Vector3 local) const;
    // TransformPoint of each of n points, the parents walked once.
    void TransformPoints(const Vector3* local, Vector3* world, std::size_t n) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  private:
    GameObject* gameObject_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::one();
};

}  // namespace naval
