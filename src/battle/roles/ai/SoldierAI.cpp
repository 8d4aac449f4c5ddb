/*
 * Keeps a soldier in its camp's shared list from Init to Clear, and uses that list to push it
 * sideways from mates standing too close. The listed_ flag pairs each entry with one removal,
 * whichever of Clear and the destructor comes first.
 */
#include "battle/roles/ai/SoldierAI.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/space/BodyBehaviour.h"

namespace naval {

SoldierAI::~SoldierAI() {
    // A role that goes without its release must not leave its agent listed.
    if (listed_) GameAICommon::RemoveSoldierAI(this, listedOwn_);
}

void SoldierAI::Init(WarRole* role, std::string_view treeName) {
    UnitAI::Init(role, treeName);
    if (m_pWarRole == nullptr || listed_) return;
    // The camp is remembered so that the removal goes to the list the agent was added to, even if
    // the role's own camp changes later.
    listedOwn_ = m_pWarRole->m_Own;
    GameAICommon::AddSoldierAI(this, listedOwn_);
    listed_ = true;
}

void SoldierAI::Clear() {
    UnitAI::Clear();
    if (!listed_) return;
    GameAICommon::RemoveSoldierAI(this, listedOwn_);
    listed_ = false;
}

void SoldierAI::Dispersed() {
    Unit* self = SelfUnit();
    if (self == nullptr || self->Bounding == nullptr) return;
    const int32_t me = m_pWarRole->GetRoleIndex();
    // The single-precision 0.00001, converted.
    const FInt tiny = FInt::FromFloat(0.00001f);
    Vector2d sum = Vector2d::zero();
    for (const SoldierAI* other : GameAICommon::GetSoldierAIList(m_pWarRole->m_Own)) {
        if (other == nullptr || other->m_pWarRole == nullptr) continue;
        const int32_t them = other->m_pWarRole->GetRoleIndex();
        if (them == me) continue;
        const Unit* u = other->m_pWarRole->GetUnit();
        if (u == nullptr || u->Bounding == nullptr) continue;
        const Vector2d at = u->Bounding->Position();
        if (!(Vector2d::Distance(self->Position, at) < CheckDistance)) continue;
        Vector2d d = self->Bounding->Position() - at;
        // Two soldiers on one point part by role index: the lower one to +y.
        if (FInt::Abs(d.y) < tiny) d.y = me <= them ? tiny : -tiny;
        sum = sum + d;
    }
    // Only the sideways part is used. At y 3, with mates at 2.5 and 4 on the same x, the offsets
    // are 0.5 and -1, so the soldier moves toward -y; offsets that cancel out mean no move.
    sum.x = FInt::Zero;
    if (sum.y == FInt::Zero) return;
    // Stays set after the move; SetFixedRotation can release it.
    self->Bounding->FixedRotation = true;
    self->Move2(Vector2d(FInt::Zero, sum.y), FInt(2));
}

void SoldierAI::HashForm(StateHasher& h) const {
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(h, [this](auto& s) {
        s.Label("SoldierStatus");
        s.Add(static_cast<int32_t>(SoldierStatus));
        s.Label("CheckDistance");
        s.Add(CheckDistance);
        s.Label("listed_");
        s.Add(listed_);
    });
}

}  // namespace naval
