/*
 * Builds the one shared set of console callbacks on first use.
 */
#include "foundation/diagnostics/ConsoleServices.h"

namespace naval {

ConsoleServices& ConsoleServices::Instance() {
    static ConsoleServices s;
    return s;
}

}  // namespace naval
