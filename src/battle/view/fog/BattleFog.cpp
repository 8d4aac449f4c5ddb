/*
 * Builds the fog core for the current war level, steps it late in a seen frame and passes a
 * changed texture to the overlay. Awake creates the core, gives it the sight blockers and
 * publishes this object through g_current and two view interfaces; OnDestroy withdraws those
 * before the core goes. Roles and eyes reach the core through FOWRevealer components set up here,
 * whose own late step writes the positions and radii that a pass reads.
 */
#include "battle/view/fog/BattleFog.h"

#include <algorithm>
#include <cmath>

#include "battle/actions/units/UnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/space/MapWalls.h"
#include "battle/view/fog/FOWRevealer.h"
#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {
// Not an owner: Awake sets it and OnDestroy clears it, so it is null between scenes.
BattleFog* g_current = nullptr;
}  // namespace

BattleFog* BattleFog::Current() {
    return g_current;
}

// Returned by reference so that a caller can assign it. SettingsForLevel copies the value, so a
// change has no effect on a fog that is already awake.
bool& BattleFog::Threaded() {
    static bool threaded = true;
    return threaded;
}

FogSettings BattleFog::SettingsForLevel() {
    FogSettings s;
    const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId);
    const Vector3 size = row != nullptr ? row->MinimapTerrainSize() : Vector3(257.0f, 1.0f, 160.0f);
    s.originX = 0.0f;
    s.originZ = 0.0f;
    // The grid is square, so the longer side decides: a 257 by 160 map gives an edge of 257.
    const float edge = std::max(size.x, size.z);
    // The finite test keeps NaN and infinity out of the integer cast below.
    s.worldSize = std::isfinite(edge) && edge > 1.0f ? edge : 257.0f;
    // An edge of 100 gives 200 cells of half a unit; 257 would give 514 and is cut to 256, so its
    // cells are slightly wider than one unit.
    s.cells = std::clamp(static_cast<int>(s.worldSize * 2.0f), 16, 256);
    s.threaded = Threaded();
    return s;
}

std::vector<uint8_t> BattleFog::BlockersFrom(const MapWalls& walls, const FogSettings& s) {
    const int n = s.cells;
    std::vector<uint8_t> cells(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    const float cell = s.worldSize / static_cast<float>(n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // With one-unit cells from origin 0, column 20 is tested at 20.5, so an island from 20
            // to 30 fills columns 20 to 29.
            const Vector2d centre(FInt(s.originX + (static_cast<float>(x) + 0.5f) * cell),
                                  FInt(s.originZ + (static_cast<float>(z) + 0.5f) * cell));
            // Islands and the border hide what lies behind them; reefs and banks do not.
            if (walls.OverlapPoint(centre, MapWalls::LayerMap)) cells[static_cast<size_t>(z) * n + x] = 1;
        }
    return cells;
}

void BattleFog::Awake() {
    const FogSettings settings = SettingsForLevel();
    core_ = std::make_unique<FogCore>(settings);
    // Without a level row or a loadable map the core simply runs with no blockers. They are built
    // from the same settings as the core, so both grids have the same size.
    if (const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId))
        if (const std::optional<MapWalls> walls = MapWalls::Load(row->WarLevel_MapName))
            core_->SetBlockers(BlockersFrom(*walls, settings));
    g_current = this;
    IVisionView::Install(this);
    IMonsterAreaFog::Install(this);
}

void BattleFog::LateUpdate() {
    // Its passes only serve the drawn fog and the minimap's icons: none while nobody sees them.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    if (!core_) return;
    core_->Update(Time::time());
    // The core has already stepped by now, because IsVisible depends on its passes even when
    // nothing draws them.
    if (overlay_ == nullptr) return;
    const uint64_t version = core_->TextureVersion();
    if (version == uploaded_) return;
    uploaded_ = version;
    const FogSettings& s = core_->settings();
    overlay_->Upload(core_->Texture(), s.cells, s.originX, s.originZ, s.worldSize);
}

void BattleFog::OnDestroy() {
    // The eyes' objects are children of this one and go with it.
    eyes_.clear();
    // A fog that has since taken over keeps its place and its installed interfaces.
    if (g_current == this) {
        g_current = nullptr;
        IVisionView::Install(nullptr);
        IMonsterAreaFog::Install(nullptr);
    }
    // Joins the worker.
    core_.reset();
}

void BattleFog::EyeCreated(int32_t index, float x, float y, float z, float range) {
    // Reusing an index replaces the old eye; otherwise its object would stay in the scene with no
    // entry leading to it.
    EyeRemoved(index);
    GameObject* go = GameObject::Create("FogEye" + std::to_string(index), transform());
    go->transform()->SetPosition({x, y, z});
    auto* revealer = go->AddComponent<FOWRevealer>();
    revealer->range = Vector2(0.0f, range);
    revealer->lineOfSightCheck = FogLineOfSight::EveryUpdate;
    revealer->Init();
    // Off until the eye says whose it is.
    revealer->SetEnabled(false);
    eyes_[index] = go;
}

void BattleFog::EyeRevealer(int32_t index, bool on) {
    if (FOWRevealer* r = EyeRevealerOf(index)) r->SetEnabled(on);
}

void BattleFog::EyeRemoved(int32_t index) {
    const auto it = eyes_.find(index);
    if (it == eyes_.end()) return;
    Object::Destroy(it->second);
    eyes_.erase(it);
}

FOWRevealer* BattleFog::EyeRevealerOf(int32_t index) const {
    const auto it = eyes_.find(index);
    return it == eyes_.end() ? nullptr : it->second->GetComponent<FOWRevealer>();
}

// Height is ignored because the grid is flat, and without a core nothing counts as visible.
bool BattleFog::IsVisible(float x, float /*y*/, float z) const {
    return core_ != nullptr && core_->IsVisible(x, z);
}

}  // namespace naval

namespace naval {

void BattleFog::InitRoleRevealer(WarRole& role) {
    GameObject* go = role.gameObject();
    if (go == nullptr) return;
    FOWRevealer* revealer = go->GetComponent<FOWRevealer>();
    if (revealer == nullptr) revealer = go->AddComponent<FOWRevealer>();
    // Only the local player's camp reveals; other roles keep the defaults and stay dark.
    const bool own = role.Own() == UnitServices::Current().MyTeam();
    revealer->SetIsActive(own);
    if (own) {
        revealer->range = Vector2(0.0f, 20.0f);
        revealer->lineOfSightCheck =
            role.m_type == WarRoleType::Monster ? FogLineOfSight::OnlyOnce : FogLineOfSight::EveryUpdate;
    }
    // Reached for other camps too: they also hold a record, which their late step marks inactive.
    revealer->Init();
}

void BattleFog::ClearRoleRevealer(WarRole& role) {
    if (GameObject* go = role.gameObject())
        if (FOWRevealer* revealer = go->GetComponent<FOWRevealer>()) revealer->Clear();
}

}  // namespace naval
