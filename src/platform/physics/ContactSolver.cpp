/*
 * Solves contacts by applying impulses to body velocities, one contact after another. The
 * constructor turns each manifold into a constraint, WarmStart applies the impulses the manifold
 * already holds, SolveVelocities makes one pass and may be repeated, and StoreImpulses writes the
 * totals back. Keep that order: bounce is taken from the velocities before any impulse. Bodies and
 * contacts are held by pointer, so they must outlive the solver, and the manifolds must keep their
 * points until the impulses are stored.
 */
#include "platform/physics/ContactSolver.h"

#include "platform/physics/Body.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Pose.h"

namespace naval::physics {

namespace {

const FInt kBaumgarte = FInt::FromRaw(FInt::ONE / 5);  // 0.2
const FInt kSlop = FInt::FromRaw(FInt::ONE / 200);     // 0.005
const FInt kRestitutionSpeed = FInt::One;              // slower bounces are damped out
const FInt kMaxPushSpeed = FInt(4);                    // caps the push-out of deep overlaps

FInt Max(FInt a, FInt b) {
    return a > b ? a : b;
}
FInt Min(FInt a, FInt b) {
    return a < b ? a : b;
}

Vector2d RelativeVelocity(const Body& a, const Body& b, Vector2d rA, Vector2d rB) {
    return b.LinearVelocity() + Cross(b.AngularVelocity(), rB) - a.LinearVelocity() -
           Cross(a.AngularVelocity(), rA);
}

}  // namespace

ContactSolver::ContactSolver(const std::vector<Contact*>& contacts, FInt dt) {
    // The step length must not be zero.
    const FInt invDt = FInt::One / dt;
    constraints_.reserve(contacts.size());
    for (Contact* c : contacts) {
        const Manifold& m = c->GetManifold();
        Constraint k;
        k.contact = c;
        k.a = c->FixtureA()->GetBody();
        k.b = c->FixtureB()->GetBody();
        k.normal = m.normal;
        const FInt frictionSquared = c->FixtureA()->Friction() * c->FixtureB()->Friction();
        // The geometric mean of the two values: 0.4 and 0.9 give 0.6, and a frictionless fixture
        // makes the whole contact slide freely.
        k.friction = frictionSquared > FInt::Zero ? FInt::Sqrt(frictionSquared) : FInt::Zero;
        const FInt restitution = Max(c->FixtureA()->Restitution(), c->FixtureB()->Restitution());
        k.count = m.pointCount;
        const FInt mA = k.a->InvMass(), iA = k.a->InvInertia();
        const FInt mB = k.b->InvMass(), iB = k.b->InvInertia();
        const Vector2d n = m.normal;
        // WarmStart and SolveVelocities build the same tangent; turned the other way in one place,
        // a stored friction impulse would act backwards.
        const Vector2d t(n.y, -n.x);
        for (int i = 0; i < m.pointCount; ++i) {
            const ManifoldPoint& mp = m.points[i];
            Point& p = k.points[i];
            p.rA = mp.point - k.a->Position();
            p.rB = mp.point - k.b->Position();
            p.normalImpulse = mp.normalImpulse;
            p.tangentImpulse = mp.tangentImpulse;
            const FInt rnA = Cross(p.rA, n), rnB = Cross(p.rB, n);
            const FInt kn = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            // The inverse of how much a unit impulse changes the normal speed at this point. When
            // neither body can be moved the sum is zero, and a zero mass here means that no
            // impulse is built up.
            p.normalMass = kn > FInt::Zero ? FInt::One / kn : FInt::Zero;
            const FInt rtA = Cross(p.rA, t), rtB = Cross(p.rB, t);
            const FInt kt = mA + mB + iA * rtA * rtA + iB * rtB * rtB;
            p.tangentMass = kt > FInt::Zero ? FInt::One / kt : FInt::Zero;
            const FInt vn = Vector2d::Dot(n, RelativeVelocity(*k.a, *k.b, p.rA, p.rB));
            // Negative vn means the bodies approach: at -3 with restitution 0.5 the target is 1.5
            // apart.
            const FInt bounce = vn < -kRestitutionSpeed ? -restitution * vn : FInt::Zero;
            // Overlap beyond the slop becomes a separating speed. With a step of 1/50 and a
            // separation of -0.105, this is 0.2 * 50 * 0.1 = 1; the cap takes over at an overlap
            // of 0.405.
            const FInt push =
                Min(kBaumgarte * invDt * Max(-(mp.separation + kSlop), FInt::Zero), kMaxPushSpeed);
            // The larger of the two is used, not the sum, so pushing out an overlap adds nothing
            // to a bounce that is already faster.
            p.velocityBias = Max(bounce, push);
        }
        constraints_.push_back(k);
    }
}

void ContactSolver::WarmStart() {
    for (Constraint& k : constraints_) {
        const Vector2d n = k.normal;
        const Vector2d t(n.y, -n.x);
        for (int i = 0; i < k.count; ++i) {
            const Point& p = k.points[i];
            const Vector2d impulse = n * p.normalImpulse + t * p.tangentImpulse;
            // The impulse acts from A towards B, so A gets the opposite sign. Zero inverse mass
            // and inertia leave a body's velocity as it was.
            k.a->velocity_ -= impulse * k.a->InvMass();
            k.a->angularVelocity_ -= k.a->InvInertia() * Cross(p.rA, impulse);
            k.b->velocity_ += impulse * k.b->InvMass();
            k.b->angularVelocity_ += k.b->InvInertia() * Cross(p.rB, impulse);
        }
    }
}

void ContactSolver::SolveVelocities() {
    for (Constraint& k : constraints_) {
        Body& a = *k.a;
        Body& b = *k.b;
        const FInt mA = a.InvMass(), iA = a.InvInertia();
        const FInt mB = b.InvMass(), iB = b.InvInertia();
        const Vector2d n = k.normal;
        const Vector2d t(n.y, -n.x);
        // Friction first, bounded by the normal impulse of the last pass.
        for (int i = 0; i < k.count; ++i) {
            Point& p = k.points[i];
            const FInt vt = Vector2d::Dot(t, RelativeVelocity(a, b, p.rA, p.rB));
            const FInt maxFriction = k.friction * p.normalImpulse;
            FInt next = p.tangentImpulse - p.tangentMass * vt;
            // The limit applies to the running total, and only the change is applied to the
            // bodies. With friction 0.5 and a normal impulse of 4, the total stays between -2 and
            // 2.
            next = Max(-maxFriction, Min(next, maxFriction));
            const FInt lambda = next - p.tangentImpulse;
            p.tangentImpulse = next;
            const Vector2d impulse = t * lambda;
            a.velocity_ -= impulse * mA;
            a.angularVelocity_ -= iA * Cross(p.rA, impulse);
            b.velocity_ += impulse * mB;
            b.angularVelocity_ += iB * Cross(p.rB, impulse);
        }
        for (int i = 0; i < k.count; ++i) {
            Point& p = k.points[i];
            const FInt vn = Vector2d::Dot(n, RelativeVelocity(a, b, p.rA, p.rB));
            // Contacts push but never pull, so the total is held at zero or above. A single pass
            // may still take some back: from a total of 3, a correction of -1 leaves 2, while -5
            // leaves 0 and applies only -3.
            const FInt next = Max(p.normalImpulse - p.normalMass * (vn - p.velocityBias), FInt::Zero);
            const FInt lambda = next - p.normalImpulse;
            p.normalImpulse = next;
            const Vector2d impulse = n * lambda;
            a.velocity_ -= impulse * mA;
            a.angularVelocity_ -= iA * Cross(p.rA, impulse);
            b.velocity_ += impulse * mB;
            b.angularVelocity_ += iB * Cross(p.rB, impulse);
        }
    }
}

void ContactSolver::StoreImpulses() {
    for (Constraint& k : constraints_) {
        for (int i = 0; i < k.count; ++i) {
            // Points are matched by index, and these totals are what a solver built later from the
            // same manifold would start with.
            k.contact->manifold_.points[i].normalImpulse = k.points[i].normalImpulse;
            k.contact->manifold_.points[i].tangentImpulse = k.points[i].tangentImpulse;
        }
    }
}

}  // namespace naval::physics
