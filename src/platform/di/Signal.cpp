/*
 * Compares the boxed arguments of an untyped dispatch with the types a signal declares, and logs
 * the first mismatch.
 */
#include "platform/di/Signal.h"

#include "platform/engine/Debug.h"

namespace naval {

bool BaseSignal::CheckArgs(const ArgList& args, const std::vector<TypeKey>& expected) const {
    // Equal counts keep expected[i] in range in the loop below.
    if (args.size() != expected.size()) {
        Debug::LogError(std::string(name()) + ": dispatch with " + std::to_string(args.size()) +
                        " argument(s), the signal takes " + std::to_string(expected.size()) +
                        "; not dispatched");
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types must be identical; an int does not pass for a bool.
        if (args[i].type() == expected[i]) continue;
        // Positions are logged from 1, so index 0 reads as argument 1.
        Debug::LogError(std::string(name()) + ": argument " + std::to_string(i + 1) + " is " +
                        std::string(args[i].type().name()) + ", expected " + std::string(expected[i].name()) +
                        "; not dispatched");
        return false;
    }
    return true;
}

}  // namespace naval
