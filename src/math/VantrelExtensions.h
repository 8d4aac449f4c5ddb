#pragma once

// Conversions between the fixed-point math types and the engine's float ones.
// The battle plane's (x, y) is the world's (x, height, y). Float to fixed point
// is FInt::FromFloat per component (single-precision scaling, then truncation);
// fixed point to float is ToFloat.

#include "math/FSMatrix.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

class VantrelExtensions {
  public:
    VantrelExtensions() = delete;

    static Vector3d ToVector3d(const Vector3& v) {
        return {FInt::FromFloat(v.x), FInt::FromFloat(v.y), FInt::FromFloat(v.z)};
    }
    // The height is dropped.
    static Vector2d ToVector2d(const Vector3& v) { return {FInt::FromFloat(v.x), FInt::FromFloat(v.z)}; }
    static Vector3d ToVector3d(const Vector2& v) {
        return {FInt::FromFloat(v.x), FInt::Zero, FInt::FromFloat(v.y)};
    }
    static Vector2d ToVector2d(const Vector2& v) { return {FInt::FromFloat(v.x), FInt::FromFloat(v.y)}; }

    static Vector3 ToVector3(const Vector3d& v) { return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()}; }
    static Vector3 ToVector3(const Vector2d& v) { return {v.x.ToFloat(), 0.0f, v.y.ToFloat()}; }
    static Vector3 ToVector3(const Vector2d& v, float Height) {
        return {v.x.ToFloat(), Height, v.y.ToFloat()};
    }
    // The plane of the engine's 2D ray casts.
    static Vector2 ToVector2(const Vector2d& v) { return {v.x.ToFloat(), v.y.ToFloat()}; }

    static FSQuaternion ToFSQuaternion(const Quaternion& q) {
        return {FInt::FromFloat(q.x), FInt::FromFloat(q.y), FInt::FromFloat(q.z), FInt::FromFloat(q.w)};
    }
    static Quaternion ToQuaternion(const FSQuaternion& q) {
        return {q.x.ToFloat(), q.y.ToFloat(), q.z.ToFloat(), q.w.ToFloat()};
    }
    static FSMatrix ToFSMatrix(const Quaternion& q) {
        return FSMatrix::CreateFromQuaternion(ToFSQuaternion(q));
    }
    static Quaternion ToQuaternion(const FSMatrix& m) {
        return ToQuaternion(FSQuaternion::CreateFromMatrix(m));
    }

    static Vector3 Abs(const Vector3& v);
};

}  // namespace naval
