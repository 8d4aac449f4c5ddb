#pragma once

// Readable GoogleTest output for the math value types (found by ADL).

#include <ostream>

#include "math/FInt.h"
#include "math/FSMatrix.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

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

}  // namespace naval
