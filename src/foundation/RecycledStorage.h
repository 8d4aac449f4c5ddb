#pragma once

// The recycled storage lives in the platform layer: scene objects and physics bodies use it too.
#include "platform/memory/RecycledStorage.h"
