/*
 * Casts rays against the mirror space's walls to steer a role: a hit ahead gives a direction along
 * the wall, a hit at the side gives a push away from it. Without walls nothing is ever hit.
 */
#include "battle/space/TRoleMirror.h"

#include "battle/space/IMarchRole.h"
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

namespace {
const FInt kRayLength = FInt(5);
const FInt kSideLength = FInt::Half;
constexpr FInt kMinSlide = FInt::FromRaw(42949672);  // 0.01
// Negative, so a wall slightly out of reach still counts: with radius 1, a distance of 1.001 is a
// hit and 1.01 is not.
constexpr FInt kSlack = FInt::FromRaw(-8589935);     // -0.002
}  // namespace

bool TRoleMirror::Init() {
    if (m_pRole == nullptr) return false;
    m_index = TRoleMirrorMgr::MakeId();
    Logic();
    return true;
}

void TRoleMirror::Logic() {
    if (m_pRole != nullptr) m_pos = TRoleMirrorMgr::GetInstance().GetWorldPosition(m_pRole->GetPoint2d());
}

// Callers must heed the result, as modifyDir is overwritten even when the wall proves too far
// away.
bool TRoleMirror::IntersectionFunC(Vector2d position2d, Vector2d direction2d, FInt radiu,
                                   Vector2d& modifyDir) {
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    if (walls == nullptr) return false;
    const auto hit =
        walls->Raycast(position2d, direction2d, kRayLength, TRoleMirrorMgr::RaycastMapAndShallow2D);
    if (!hit) return false;
    const Vector2d n = hit->normal;
    // The wall's tangent, scaled by how much of the direction runs along it: normal (0, 1) and
    // direction (1, -1) give (-1, 0) times -1, that is (1, 0).
    modifyDir = Vector2d(-n.y, n.x);
    FInt k = Vector2d::Dot(direction2d, modifyDir);
    // Heading straight at a wall would leave no slide at all, so its size is kept at 0.01 or more.
    if (k >= FInt::Zero && k < kMinSlide) k = kMinSlide;
    if (k > -kMinSlide && k < FInt::Zero) k = -kMinSlide;
    modifyDir = modifyDir * k;
    const FInt dist = Vector2d::Dot(position2d - hit->point, n);
    if (radiu - dist < kSlack) return false;
    // Another wall along the slide, as in a corner, stops the role but still reports a hit.
    if (walls->Raycast(position2d, modifyDir, kRayLength, TRoleMirrorMgr::RaycastMapAndShallow2D))
        modifyDir = Vector2d();
    return true;
}

bool TRoleMirror::NoIntersectionFunC(Vector2d position2d, Vector2d direction2d, Vector2d& F) {
    // The second side is cast only if the first finds nothing, so at most one push is added.
    if (NoIntersectionFunC2(position2d, Vector2d(-direction2d.y, direction2d.x), F)) return true;
    return NoIntersectionFunC2(position2d, Vector2d(direction2d.y, -direction2d.x), F);
}

bool TRoleMirror::InOpenWater(Vector2d position2d, Vector2d direction2d) {
    // The side casts are shorter than the one ahead and their directions are its perpendiculars;
    // the slide's cast only follows a hit ahead.
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    return walls == nullptr ||
           walls->OutOfReach(position2d, direction2d, kRayLength, TRoleMirrorMgr::RaycastMapAndShallow2D);
}

bool TRoleMirror::NoIntersectionFunC2(Vector2d position2d, Vector2d side, Vector2d& F) {
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    if (walls == nullptr ||
        !walls->Raycast(position2d, side, kSideLength, TRoleMirrorMgr::RaycastMapAndShallow2D))
        return false;
    F = F + (-side);
    return true;
}

}  // namespace naval
