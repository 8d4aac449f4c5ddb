#pragma once

// A role's path following and cell watching. A move order sets a target here,
// the battle's path finding computes the grid route, and the unit's body walks
// it on every logic step with the speed and arrival distance held here. Once
// per step the role lets the cell watcher classify the cell under it and raise
// the zone events, which this control wires to the zone registries.
//
// SightDetection holds the role's sight radius for team vision.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/common/StateHasher.h"
#include "battle/space/IPlayerControl.h"
#include "battle/space/IZoneRole.h"
#include "battle/space/PathL.h"
#include "battle/space/PlayPosDetection.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class BodyBehaviour;
class StateHasher;
class WarRole;

// The grass and fountain handlers of the cell watcher. The battlefield objects install them
// for the battle; an empty one leaves its callback unset.
struct GrassFountainHandlers {
    PlayPosDetection::EnterFunc EnterGrass;
    PlayPosDetection::ExitFunc ExitGrass;
    PlayPosDetection::EnterFunc EnterFountain;
    PlayPosDetection::EnterFunc InnerFountain;
    PlayPosDetection::ExitFunc ExitFountain;
};

class PlayerControl final : public IPlayerControl,
                            public IMoveControl,
                            public RecycledStorage<PlayerControl> {
  public:
    static GrassFountainHandlers& ObjectHandlers();
    // False without a role; the role then has no working control.
    bool Init(WarRole* pWarRole, bool t = false);
    bool CheckComponent(bool t = false);
    bool InitObj();
    // Wires the cell watcher's events to the zone registries (each replaces an earlier one).
    void InitDetectionEvents();
    // Once per logic step: the cell watcher.
    void Logic();

    // Starts a move to v2d: a path from the body's position, or an ended move when none.
    void SetTargetPosition(Vector2d v2d);
    void SetStopMove();
    void SetStartMove();
    void OnDistanceTooSmall() override;
    PathL* GetPathLObj() override { return m_pPathL.get(); }

    // ---- IPlayerControl (read by the body's path step)
    bool startMove() const override { return startMove_; }
    void setStartMove(bool moving) override { Write(startMove_, moving); }
    bool btargetReached() const override { return btargetReached_; }
    void setTargetReached(bool reached) override { Write(btargetReached_, reached); }
    FInt speed() const override { return speed_; }
    void SetSpeed(FInt v) { Write(speed_, v); }
    FInt endReachedDistance2d() const override { return endReachedDistance2d_; }
    IPathFollower* GetPathL() override { return m_pPathL.get(); }
    void OnTargetReached() override;

    PlayPosDetection* GetPlayPosDetection() const { return m_pPlayPosDetection.get(); }
    BodyBehaviour* Body() const { return m_pBody; }
    Vector2d TargetPosition() const { return m_targetPositionv2d; }

    // Path state: the move flags, the target, the speed and the route.
    [[gnu::always_inline]] void Hash(StateHasher& h) const;

    // Fills the free list of the zone registries' view of a role (one a control).
    static void StockZoneRoles(std::size_t count);

  private:
    // The role as the zone registries see it.
    class ZoneRole final : public IZoneRole, public RecycledStorage<ZoneRole> {
      public:
        explicit ZoneRole(WarRole& role) : role_(role) {}
        WarRoleOwn GetOwn() const override;
        Vector2d GetPoint2d() const override;
        int GetMarchLineId() const override;
        RoleMarchPathCheck* GetMarchPathCheck() override;
        int GetRoleIndex() const override;
        bool bMarchPath() const override;
        void SetMarthNextPos(Vector2d next) override;
        void SetMarthNowID(const std::string& id) override;

      private:
        WarRole& role_;
    };

    // A write to the order's target, flags or speed: a change moves the order's mark.
    template <class T>
    void Write(T& field, T v) {
        if (field == v) return;
        field = v;
        ++orderWrites_;
    }

    WarRole* m_pWarRole = nullptr;
    std::unique_ptr<ZoneRole> zoneRole_;
    BodyBehaviour* m_pBody = nullptr;
    // What the hash reads, together: the parts, the order's mark and the kept hashes (the order's
    // values follow, read only when the mark moved).
    std::unique_ptr<PathL> m_pPathL;
    std::unique_ptr<PlayPosDetection> m_pPlayPosDetection;
    uint32_t orderWrites_ = 0;
    // The order's, the route's and the cell's values as one kept run, under their marks.
    struct RunMark {
        uint64_t path = 0;
        uint32_t order = 0;
        int32_t oldS = 0, oldT = 0, oldType = 0;
        bool cell = false;
        bool operator==(const RunMark&) const = default;
    };
    KeptRun<RunMark> keptRun_;
    MarkedHash<uint32_t> keptOrder_;
    // That of a route that fits inside its path, under the path's stamp, and of the last cell's
    // state.
    MarkedHash<uint64_t> keptRoute_;
    BytesKeptHash<3 * sizeof(int32_t)> keptCell_;
    // Written through Write alone.
    Vector2d m_targetPositionv2d;
    bool startMove_ = false;
    bool btargetReached_ = false;
    FInt speed_ = FInt::Zero;
    FInt endReachedDistance2d_ = FInt::One;

  public:
    // After what the hash reads, so that it lies in the object's first lines.
    std::function<void()> OnTargetReachedFunction;
    std::function<void()> OnDistanceTooSmallFunction;
};

// The role's sight radius for team vision.
class SightDetection : public RecycledStorage<SightDetection> {
  public:
    explicit SightDetection(WarRole* pWarRole) : m_pWarRole(pWarRole) {}
    void Init() {}
    void SetDis(float dis) {
        m_sightDis = dis;
        m_sightDisF = FInt(dis);
    }
    float GetDis() const { return m_sightDis; }
    FInt GetDisF() const { return m_sightDisF; }

    WarRole* m_pWarRole = nullptr;
    float m_sightDis = 0.0f;
    FInt m_sightDisF = FInt::Zero;
};

// Inline for the role's walk, whose values it joins in registers.
[[gnu::always_inline]] inline void PlayerControl::Hash(StateHasher& h) const {
    const PathL* const path = m_pPathL.get();
    const PlayPosDetection* const d = m_pPlayPosDetection.get();
    // The order, the route and the last cell's state in one run kept under their marks: the
    // order's writes, the path's stamp (which every write to it moves) and the cell by value.
    const auto run = [this, path, d](StateHasher& r) {
        // The order's target and flags change with a new order alone: one hash kept under the
        // order's mark.
        r.AddKept(keptOrder_, orderWrites_, [this](StateHasher& f) {
            f.Label("startMove_");
            f.Add(startMove_);
            f.Label("btargetReached_");
            f.Add(btargetReached_);
            f.Label("m_targetPositionv2d");
            f.Add(m_targetPositionv2d);
            f.Label("speed_");
            f.Add(speed_);
        });
        if (path == nullptr) return;
        const auto route = [path](StateHasher& f) {
            f.Label("m_pPathL.Route");
            f.Add(static_cast<uint64_t>(path->Route().size()));
            for (const Point& p : path->Route()) {
                f.Add(p.X);
                f.Add(p.Y);
            }
            f.Label("m_pPathL.AlreadyGo");
            f.Add(static_cast<uint64_t>(path->Reached()));
            f.Label("m_pPathL.endp");
            f.Add(path->endp);
        };
        // A route that fits inside the path is one value kept under the path's stamp; a longer
        // one adds its values (kept with the run's).
        if (path->m_size <= PathL::kShortRoute)
            r.AddKept(keptRoute_, path->Stamp(), route);
        else
            route(r);
        if (d == nullptr) return;
        r.AddKeptRuns(
            keptCell_,
            [d](StateHasher& f) {
                f.Label("m_pPlayPosDetection.OldSState");
                f.Add(static_cast<int32_t>(d->pOldSState));
                f.Label("m_pPlayPosDetection.OldTState");
                f.Add(static_cast<int32_t>(d->pOldTState));
                f.Label("m_pPlayPosDetection.OldType");
                f.Add(static_cast<int32_t>(d->pOldtype));
            },
            MemberRunOf<&PlayPosDetection::pOldSState, &PlayPosDetection::pOldtype>(*d));
    };
    RunMark mark;
    mark.order = orderWrites_;
    // Stamps start at 1: 0 stands for no path.
    mark.path = path != nullptr ? path->Stamp() : 0;
    mark.cell = d != nullptr;
    if (d != nullptr) {
        mark.oldS = static_cast<int32_t>(d->pOldSState);
        mark.oldT = static_cast<int32_t>(d->pOldTState);
        mark.oldType = static_cast<int32_t>(d->pOldtype);
    }
    h.AddKeptRun(keptRun_, mark, run);
    // The place changes with nearly every move: added by value, after the run.
    if (path != nullptr && d != nullptr)
        StateHasher::OneWalk(h, [d](auto& s) {
            s.Label("m_pPlayPosDetection.OldPos");
            s.Add(d->OldPos());
        });
}

}  // namespace naval
