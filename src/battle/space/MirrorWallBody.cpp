/*
 * Puts a scene box into the mirror space as a wall and keeps it there while the component is
 * enabled. Enabling joins, disabling or destroying leaves, and SetLocalPosition moves the body or
 * joins when there is none. These steps rely on BodyKey, which tells whether the stored key still
 * names a body in the current space.
 */
#include "battle/space/MirrorWallBody.h"

#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "foundation/tables/CellSyntax.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

void MirrorWallBody::RegisterType() {
    ComponentRegistry::Instance()
        .Register<MirrorWallBody>("MirrorWallBody")
        .Field("Layer", &MirrorWallBody::Layer)
        .Field("Size", &MirrorWallBody::Size);
}

std::vector<Vector2d> MirrorWallBody::Outline() const {
    const auto parts = CellSyntax::Split(Size, ',');
    FInt w, l;
    if (parts.size() != 2 || !FInt::TryFromDecimal(parts[0], w) || !FInt::TryFromDecimal(parts[1], l) ||
        w <= FInt::Zero || l <= FInt::Zero) {
        const std::string name = gameObject() != nullptr ? gameObject()->name() : std::string();
        Debug::LogError("mirror wall \"" + name + "\": size \"" + Size +
                        "\" is not two positive numbers; it blocks nothing");
        return {};
    }
    // Half extents about the origin: "0.6,24" gives corners at x -0.3 and 0.3, y -12 and 12.
    const FInt hx = w / FInt(2), hy = l / FInt(2);
    return {Vector2d(-hx, -hy), Vector2d(hx, -hy), Vector2d(hx, hy), Vector2d(-hx, hy)};
}

int MirrorWallBody::BodyKey() const {
    const TRoleMirrorMgr* mirror = TRoleMirrorMgr::CurrentInstance();
    // A key counts only with the serial of the space that gave it; after a change of space the old
    // number must not reach another body.
    if (mirror == nullptr || mirror->Serial() != serial_ || key_ < 0) return -1;
    const MapWalls* walls = mirror->Walls();
    return walls != nullptr && walls->Bodies().count(key_) != 0 ? key_ : -1;
}

void MirrorWallBody::SetLocalPosition(const Vector3d& p) {
    // Stored first, since Join places the body from local_; an inactive object joins at this point
    // once enabled. placed_ keeps a later Awake from overwriting it with the transform's value.
    local_ = p;
    placed_ = true;
    if (Transform* t = transform()) t->SetLocalPosition({p.x.ToFloat(), p.y.ToFloat(), p.z.ToFloat()});
    if (!isActiveAndEnabled()) return;
    if (BodyKey() >= 0)
        TRoleMirrorMgr::GetInstance().MoveBody(key_, Vector2d(p.x, p.y));
    else
        Join();
}

void MirrorWallBody::Awake() {
    // Where the scene placed it, until it is moved.
    if (placed_ || transform() == nullptr) return;
    const Vector3 at = transform()->localPosition();
    local_ = Vector3d(FInt(at.x), FInt(at.y), FInt(at.z));
}

void MirrorWallBody::OnEnable() {
    Join();
}

void MirrorWallBody::OnDisable() {
    Leave();
}

void MirrorWallBody::OnDestroy() {
    Leave();
}

void MirrorWallBody::Join() {
    if (BodyKey() >= 0) return;
    const std::uint32_t layer = MapWalls::LayerOf(Layer);
    if (layer == 0) {
        Debug::LogError("mirror wall \"" + (gameObject() ? gameObject()->name() : std::string()) +
                        "\": unknown wall layer \"" + Layer + "\"; it blocks nothing");
        return;
    }
    std::vector<Vector2d> outline = Outline();
    if (outline.empty()) return;
    TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    // Kept with the key: with a stale serial BodyKey would return -1 and the next Join would add a
    // second body.
    serial_ = mirror.Serial();
    key_ = mirror.AddBody(layer, gameObject() ? gameObject()->name() : std::string(), std::move(outline),
                          Vector2d(local_.x, local_.y));
}

void MirrorWallBody::Leave() {
    if (BodyKey() >= 0) TRoleMirrorMgr::GetInstance().RemoveBody(key_);
    // Cleared in any case, so OnDestroy after OnDisable finds no body to remove.
    key_ = -1;
}

}  // namespace naval
