/*
 * Builds the one shared set of callbacks on first use.
 */
#include "foundation/audio/SoundServices.h"

namespace naval {

SoundServices& SoundServices::Instance() {
    static SoundServices s;
    return s;
}

}  // namespace naval
