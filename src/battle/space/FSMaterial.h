#pragma once

#include "math/FInt.h"
#include "platform/engine/Component.h"

namespace naval {

// Surface values copied into every fixture of the object's body.
class FSMaterial : public Component {
  public:
    FInt friction = FInt::FromRaw(1073741824);  // 0.25
    FInt restitution;
};

}  // namespace naval
