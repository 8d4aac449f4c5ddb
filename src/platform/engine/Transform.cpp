#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace naval {

namespace {

using World = Transform::Pose;

// The world position, rotation and scale in one walk from the root down, each formed by the very
// operations, in the same order, that position(), rotation() and lossyScale() apply one parent
// at a time; one walk instead of one per parent for each of them.
World WorldOf(const Transform* t) {
    const Transform* p = t->parent();
    if (p == nullptr) return {t->localPosition(), t->localRotation(), t->localScale()};
    return t->Under(WorldOf(p));
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    if (!gameObject_->SetParentObject(parent ? parent->gameObject() : nullptr)) return;
    if (worldPositionStays) {
        Transform* p = this->parent();
        if (p == nullptr) {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        } else {
            localPosition_ = p->InverseTransformPoint(pos);
            localRotation_ = Quaternion::Inverse(p->rotation()) * rot;
            localScale_ = Vector3::InverseScale(scale, p->lossyScale());
        }
    }
}

std::size_t Transform::childCount() const {
    return gameObject_->childCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* c = gameObject_->child(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < cur->childCount(); ++i) {
            Transform* c = cur->GetChild(i);
            if (c->gameObject()->name() == part && !c->gameObject()->IsDestroyed()) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    return gameObject_->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject_->MoveToSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    gameObject_->MoveToSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

namespace {

bool IsZero(float v) {
    return v == 0.0f;
}

// No negative zero, no infinity, no NaN.
bool PlainCoordinates(Vector3 v) {
    const auto plain = [](float c) { return std::isfinite(c) && !(c == 0.0f && std::signbit(c)); };
    return plain(v.x) && plain(v.y) && plain(v.z);
}

// The transform and every parent at the origin, unturned and unscaled (zeros of either sign).
bool IsIdentityChain(const Transform* t) {
    for (; t != nullptr; t = t->parent()) {
        const Vector3 p = t->localPosition();
        const Quaternion q = t->localRotation();
        const Vector3 s = t->localScale();
        if (!IsZero(p.x) || !IsZero(p.y) || !IsZero(p.z) || !IsZero(q.x) || !IsZero(q.y) || !IsZero(q.z) ||
            q.w != 1.0f || s.x != 1.0f || s.y != 1.0f || s.z != 1.0f)
            return false;
    }
    return true;
}

}  // namespace

void Transform::SetPosition(Vector3 pos) {
    const Transform* p = parent();
    if (p == nullptr) {
        localPosition_ = pos;
        return;
    }
    // Under parents that all sit at the origin unturned and unscaled, the inverse transform of a
    // finite point without negative zeros gives the point itself, bit for bit: every term it adds
    // is a zero, and adding a zero of either sign leaves a non-zero or a positive zero as it is.
    // Every body of the battle moves like this every step.
    localPosition_ = PlainCoordinates(pos) && IsIdentityChain(p) ? pos : p->InverseTransformPoint(pos);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = parent();
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Transform::Pose Transform::world() const {
    return WorldOf(this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return WorldOf(this).Apply(local);
}

void Transform::TransformPoints(const Vector3* local, Vector3* world, std::size_t n) const {
    const World w = WorldOf(this);
    for (std::size_t i = 0; i < n; ++i) world[i] = w.Apply(local[i]);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const World w = WorldOf(this);
    return Vector3::InverseScale(Quaternion::Inverse(w.rotation) * (world - w.position), w.scale);
}

}  // namespace naval
