/*
 * Prints math values when a GoogleTest assertion fails, mainly as raw integers, because two values
 * one raw unit apart can look the same as rounded decimals.
 */
#pragma once

// Readable GoogleTest output for the math value types (found by ADL).

#include <ostream>

#include "math/FInt.h"
#include "math/FSMatrix.h"
#include "math/FSMatrix4x4.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

// The decimal in parentheses is only for orientation: a stream shows six significant digits by
// default, so raw 4294967295 reads as 1.
inline void PrintTo(FInt v, std::ostream* os) {
    *os << "raw " << v.RawValue() << " (" << v.ToDouble() << ")";
}
inline void PrintTo(const Vector2d& v, std::ostream* os) {
    *os << "raw (" << v.x.RawValue() << ", " << v.y.RawValue() << ")";
}
inline void PrintTo(const Vector3d& v, std::ostream* os) {
    *os << "raw (" << v.x.RawValue() << ", " << v.y.RawValue() << ", " << v.z.RawValue() << ")";
}

inline void PrintTo(const FSQuaternion& q, std::ostream* os) {
    *os << "raw (" << q.x.RawValue() << ", " << q.y.RawValue() << ", " << q.z.RawValue() << ", "
        << q.w.RawValue() << ")";
}
inline void PrintTo(const FSMatrix& m, std::ostream* os) {
    *os << "raw [" << m.ToString() << "]";
}
inline void PrintTo(const FSMatrix4x4& m, std::ostream* os) {
    *os << "raw columns [";
    // A bar goes before elements 4, 8 and 12, which splits the sixteen values into four groups of
    // four in index order.
    for (int i = 0; i < 16; ++i) *os << (i == 0 ? "" : (i % 4 == 0 ? " | " : " ")) << m[i].RawValue();
    *os << "]";
}
inline void PrintTo(const Vector4d& v, std::ostream* os) {
    *os << "raw (" << v.x.RawValue() << ", " << v.y.RawValue() << ", " << v.z.RawValue() << ", "
        << v.w.RawValue() << ")";
}

}  // namespace naval
