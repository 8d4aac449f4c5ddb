/*
 * Registers the animator without fields, so a clone starts with no parameters.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/ComponentRegistry.h"

namespace naval {

void Animator::RegisterType() {
    ComponentRegistry::Instance().Register<Animator>("Animator");
}

}  // namespace naval
