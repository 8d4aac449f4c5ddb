/*
 * Solves the weld as one velocity constraint with three rows, two for the anchor points and one
 * for the angle. World::Solve calls InitVelocityConstraints once per step, then
 * SolveVelocityConstraints once per iteration. The first caches the arms, the matrix and the drift
 * bias and applies last step's impulse again; the second corrects the remaining velocity error and
 * adds to that impulse. Both write straight into the velocities of the two bodies, so joints and
 * contacts see each other's changes.
 */
#include "platform/physics/WeldJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/Pose.h"

namespace naval::physics {

namespace {

const FInt kBaumgarte = FInt::FromRaw(FInt::ONE / 5);  // 0.2

}  // namespace

// The angle between the bodies at this moment becomes the rest angle, so they need not be aligned
// when joined.
WeldJoint::WeldJoint(Body* a, Body* b, Vector2d localA, Vector2d localB)
    : a_(a), b_(b), localA_(localA), localB_(localB), referenceAngle_(b->Rotation() - a->Rotation()) {}

void WeldJoint::SetCollideConnected(bool collide) {
    if (collideConnected_ == collide) return;
    collideConnected_ = collide;
    a_->FlagForFiltering();
    b_->FlagForFiltering();
}

void WeldJoint::InitVelocityConstraints(FInt dt) {
    const FInt mA = a_->InvMass(), iA = a_->InvInertia();
    const FInt mB = b_->InvMass(), iB = b_->InvInertia();
    rA_ = a_->GetPose().q.Apply(localA_);
    rB_ = b_->GetPose().q.Apply(localB_);
    const Vector2d rA = rA_, rB = rB_;
    // Entries tell how much relative velocity a unit impulse causes. The matrix is symmetric, so
    // the upper half is computed and then mirrored.
    k_[0][0] = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
    k_[0][1] = -rA.y * rA.x * iA - rB.y * rB.x * iB;
    k_[0][2] = -rA.y * iA - rB.y * iB;
    k_[1][1] = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
    k_[1][2] = rA.x * iA + rB.x * iB;
    k_[2][2] = iA + iB;
    k_[1][0] = k_[0][1];
    k_[2][0] = k_[0][2];
    k_[2][1] = k_[1][2];

    // Drift left over from the last step is fed back as a velocity.
    const FInt rate = kBaumgarte / dt;
    bias1_ = ((b_->Position() + rB) - (a_->Position() + rA)) * rate;
    bias2_ = (b_->Rotation() - a_->Rotation() - referenceAngle_) * rate;

    // Starting from the total of the last step lets a steady load converge in fewer iterations.
    const Vector2d p = impulse1_;
    a_->velocity_ -= p * mA;
    a_->angularVelocity_ -= iA * (Cross(rA, p) + impulse2_);
    b_->velocity_ += p * mB;
    b_->angularVelocity_ += iB * (Cross(rB, p) + impulse2_);
}

void WeldJoint::SolveVelocityConstraints() {
    const FInt mA = a_->InvMass(), iA = a_->InvInertia();
    const FInt mB = b_->InvMass(), iB = b_->InvInertia();
    const Vector2d cdot1 = b_->velocity_ + Cross(b_->angularVelocity_, rB_) - a_->velocity_ -
                           Cross(a_->angularVelocity_, rA_) + bias1_;
    const FInt cdot2 = b_->angularVelocity_ - a_->angularVelocity_ + bias2_;

    Vector2d p;
    FInt angular;
    const auto& k = k_;
    if (k[2][2] == FInt::Zero) {
        // Neither body turns from impulses (points, or fixed): the point part alone.
        const FInt det = k[0][0] * k[1][1] - k[0][1] * k[1][0];
        // Nothing can be solved when neither body yields, for instance when both inverse masses
        // are zero.
        if (det == FInt::Zero) return;
        const FInt inv = FInt::One / det;
        p = {-(k[1][1] * cdot1.x - k[0][1] * cdot1.y) * inv, -(k[0][0] * cdot1.y - k[1][0] * cdot1.x) * inv};
    } else {
        // Cramer's rule on the symmetric 3x3 system K x = -cdot.
        const FInt c00 = k[1][1] * k[2][2] - k[1][2] * k[2][1];
        const FInt c01 = k[1][2] * k[2][0] - k[1][0] * k[2][2];
        const FInt c02 = k[1][0] * k[2][1] - k[1][1] * k[2][0];
        const FInt det = k[0][0] * c00 + k[0][1] * c01 + k[0][2] * c02;
        if (det == FInt::Zero) return;
        const FInt inv = FInt::One / det;
        const FInt b0 = -cdot1.x, b1 = -cdot1.y, b2 = -cdot2;
        // Columns replaced by b in turn.
        const FInt dx =
            b0 * c00 + k[0][1] * (k[1][2] * b2 - b1 * k[2][2]) + k[0][2] * (b1 * k[2][1] - k[1][1] * b2);
        const FInt dy =
            k[0][0] * (b1 * k[2][2] - k[1][2] * b2) + b0 * c01 + k[0][2] * (k[1][0] * b2 - b1 * k[2][0]);
        const FInt dz =
            k[0][0] * (k[1][1] * b2 - b1 * k[2][1]) + k[0][1] * (b1 * k[2][0] - k[1][0] * b2) + b0 * c02;
        p = {dx * inv, dy * inv};
        angular = dz * inv;
    }
    // The totals are kept for the next step's start, while the bodies get only this iteration's
    // share.
    impulse1_ += p;
    impulse2_ += angular;
    a_->velocity_ -= p * mA;
    a_->angularVelocity_ -= iA * (Cross(rA_, p) + angular);
    b_->velocity_ += p * mB;
    b_->angularVelocity_ += iB * (Cross(rB_, p) + angular);
}

}  // namespace naval::physics
