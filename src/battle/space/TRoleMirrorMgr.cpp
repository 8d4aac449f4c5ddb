#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

namespace {
std::unique_ptr<TRoleMirrorMgr>& Slot() {
    static std::unique_ptr<TRoleMirrorMgr> instance;
    return instance;
}
}  // namespace

TRoleMirrorMgr& TRoleMirrorMgr::GetInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TRoleMirrorMgr>();
    return *slot;
}

void TRoleMirrorMgr::Release() {
    Slot().reset();
}

bool TRoleMirrorMgr::LoadWalls(const std::string& mapName) {
    walls_ = MapWalls::Load(mapName);
    return walls_.has_value();
}

}  // namespace naval
