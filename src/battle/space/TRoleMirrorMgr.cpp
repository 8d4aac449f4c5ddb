/*
 * Owns the one mirror-space instance and passes body calls on to its wall set, which is absent
 * until walls are set or loaded or a first body is added.
 */
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

std::unique_ptr<TRoleMirrorMgr> TRoleMirrorMgr::instance_;

TRoleMirrorMgr& TRoleMirrorMgr::Make() {
    instance_ = std::make_unique<TRoleMirrorMgr>();
    return *instance_;
}

void TRoleMirrorMgr::Release() {
    instance_.reset();
}

bool TRoleMirrorMgr::LoadWalls(const std::string& mapName) {
    std::optional<MapWalls> loaded = MapWalls::Load(mapName);
    // Taken before loaded may be filled below: a missing map must still answer false, even when
    // old bodies leave walls_ set.
    const bool ok = loaded.has_value();
    if (walls_) {
        // The bodies belong to scene objects, not to the map: they stay, under their keys.
        if (!loaded) loaded.emplace();
        // Must come before walls_ is overwritten, as the old set still holds the bodies.
        loaded->TakeBodies(std::move(*walls_));
    }
    walls_ = std::move(loaded);
    return ok;
}

int TRoleMirrorMgr::AddBody(std::uint32_t layer, std::string id, std::vector<Vector2d> outline, Vector2d at) {
    if (!walls_) walls_.emplace();
    return walls_->AddBody(layer, std::move(id), std::move(outline), at);
}

bool TRoleMirrorMgr::MoveBody(int body, Vector2d at) {
    return walls_ && walls_->MoveBody(body, at);
}

bool TRoleMirrorMgr::RemoveBody(int body) {
    return walls_ && walls_->RemoveBody(body);
}

}  // namespace naval
