/*
 * Turns float components into fixed-point ones, each through FInt::FromFloat.
 */
#include "battle/actions/records/SharedRecords.h"

namespace naval::Data {

Vector3::Vector3(float x, float y, float z)
    : x(FInt::FromFloat(x)), y(FInt::FromFloat(y)), z(FInt::FromFloat(z)) {}

}  // namespace naval::Data
