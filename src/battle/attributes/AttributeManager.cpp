/*
 * Answers attribute queries by reading the final value from the Max or Current layer of a role's
 * attribute module, with one shared helper doing the null checks.
 */
#include "battle/attributes/AttributeManager.h"

#include "battle/actions/units/IUnitRole.h"
#include "battle/attributes/AttributeModule.h"

namespace naval {

namespace {
FInt Read(const IUnitRole* role, AttribType layer, AttributeTarget target) {
    // A caller cannot tell this zero from an attribute that really is zero.
    if (role == nullptr || role->GetUnit() == nullptr || role->Attrib() == nullptr) return FInt::Zero;
    return role->Attrib()->GetAttribValue(layer, target, ValueType::Final);
}
}  // namespace

FInt AttributeManager::GetAttribute(const IUnitRole* role, AttributeTarget target, int max) {
    return max == 1 ? GetAttributeMax(role, target) : GetCurrentAttribute(role, target);
}

FInt AttributeManager::GetAttributeMax(const IUnitRole* role, AttributeTarget target) {
    return Read(role, AttribType::Max, target);
}

FInt AttributeManager::GetCurrentAttribute(const IUnitRole* role, AttributeTarget target) {
    // No clamp here: AttributeModule::SetCurrent already caps a live value at the maximum when
    // storing it.
    return Read(role, AttribType::Current, target);
}

}  // namespace naval
