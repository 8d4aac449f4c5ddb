/*
 * Takes the absolute value of an engine vector component by component.
 */
#include "math/VantrelExtensions.h"

#include <cmath>

namespace naval {

Vector3 VantrelExtensions::Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace naval
