#pragma once

#include "platform/di/Mediator.h"

namespace naval {

// Base of every interface mediator.
class UIMediator : public Mediator {};

}  // namespace naval
