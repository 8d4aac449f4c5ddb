/*
 * Holds the attack definition's text form and the setters that keep its nested records in step
 * with it.
 */
#include "battle/actions/records/AttackDefRecords.h"

namespace naval::TAction {

std::string AttackDef::PathNode::ToString() const {
    return std::to_string(ratio) + ":[" + std::to_string(x) + "," + std::to_string(y) + "," +
           std::to_string(z) + "]";
}

void AttackDef::FramType(HitDefnitionFramType type) {
    framType = type;
    // A type without a shape gives null, and the existing shape then stays, though framType has
    // already changed.
    if (std::unique_ptr<AttackFrame> shape = CreateAttackFrame(type)) attackType = std::move(shape);
}

void AttackDef::LoadDefaultHitEffectValue() {
    auto set = [](std::unique_ptr<Data::Vector3>& v, float x, float y, float z) {
        // An offset that is null stays null.
        if (!v) return;
        v->X(x);
        v->Y(y);
        v->Z(z);
    };
    set(hitedEffectOffset, 0, 100, 0);
    set(groundHitedEffectOffset, 0, 30, 0);
    set(lowAirHitedEffectOffset, 0, 100, 0);
}

}  // namespace naval::TAction
