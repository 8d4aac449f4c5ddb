/*
 * Tests two placed shapes for overlap and builds the manifold that describes their contact.
 * Collide picks a routine by shape types: circles compare centre distance with the sum of radii, a
 * polygon and a circle are solved in the polygon's frame, and two polygons look for a separating
 * face, then clip an edge of one against a face of the other. Each routine clears pointCount
 * first, so an early return means no contact, and the normal has meaning only when pointCount is
 * above zero.
 */
#include "platform/physics/Collision.h"

namespace naval::physics {

namespace {

// Largest separation of polygon b from the faces of polygon a, with that face.
FInt MaxSeparation(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB, int& edge) {
    const auto& va = a.Vertices();
    const auto& na = a.Normals();
    const auto& vb = b.Vertices();
    FInt best = FInt::MinValue;
    edge = 0;
    // For each face of a, the deepest vertex of b gives that face's separation, and the largest of
    // these wins. Zero or more means the face separates the shapes. For two boxes of half size 1
    // with centres 1.9 apart in x, the facing side gives -0.1 and the others -2 or less, so the
    // result is -0.1.
    for (size_t i = 0; i < va.size(); ++i) {
        // Face i of a, in b's frame.
        const Vector2d n = poseB.q.ApplyInverse(poseA.q.Apply(na[i]));
        const Vector2d v = poseB.ApplyInverse(poseA.Apply(va[i]));
        FInt si = FInt::MaxValue;
        for (const Vector2d& w : vb) {
            const FInt s = Vector2d::Dot(n, w - v);
            if (s < si) si = s;
        }
        if (si > best) {
            best = si;
            edge = static_cast<int>(i);
        }
    }
    return best;
}

struct ClipVertex {
    Vector2d v;
    uint32_t id;
};

// Keeps the part of segment in[0]-in[1] with dot(normal, p) <= offset.
int ClipSegment(ClipVertex out[2], const ClipVertex in[2], Vector2d normal, FInt offset) {
    int count = 0;
    const FInt d0 = Vector2d::Dot(normal, in[0].v) - offset;
    const FInt d1 = Vector2d::Dot(normal, in[1].v) - offset;
    if (d0 <= FInt::Zero) out[count++] = in[0];
    if (d1 <= FInt::Zero) out[count++] = in[1];
    // The cut replaces the end that lies outside. With d0 = -1 and d1 = 3, t is 0.25, a quarter of
    // the way from in[0]. The new point takes the id of the end it replaces with bit 0x80 set, so
    // it differs from the uncut vertex. An end exactly on the line is kept and needs no cut.
    const bool crosses = (d0 < FInt::Zero && d1 > FInt::Zero) || (d0 > FInt::Zero && d1 < FInt::Zero);
    if (crosses && count < 2) {
        const FInt t = d0 / (d0 - d1);
        out[count].v = in[0].v + (in[1].v - in[0].v) * t;
        out[count].id = in[d0 > FInt::Zero ? 0 : 1].id | 0x80u;
        ++count;
    }
    return count;
}

}  // namespace

bool Collision::TestOverlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB) {
    if (a.Type() == ShapeType::Circle && b.Type() == ShapeType::Circle) {
        const Vector2d d = poseB.Apply(b.Center()) - poseA.Apply(a.Center());
        const FInt r = a.Radius() + b.Radius();
        // Comparing squares avoids the root, and the strict test leaves out circles that only
        // touch.
        return d.LengthSquared() < r * r;
    }
    if (a.Type() == ShapeType::Polygon && b.Type() == ShapeType::Polygon) {
        int edge;
        // Both shapes' faces must be tried, since the separating face may belong to either one.
        if (MaxSeparation(a, poseA, b, poseB, edge) >= FInt::Zero) return false;
        return MaxSeparation(b, poseB, a, poseA, edge) < FInt::Zero;
    }
    Manifold m;
    Collide(a, poseA, b, poseB, m);
    return m.pointCount > 0;
}

void Collision::Collide(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB, Manifold& m) {
    m.pointCount = 0;
    if (a.Type() == ShapeType::Circle) {
        if (b.Type() == ShapeType::Circle) {
            CollideCircles(a, poseA, b, poseB, m);
            return;
        }
        CollidePolygonAndCircle(b, poseB, a, poseA, m);
        // The routine takes the polygon first, so its normal runs from b to a and has to be turned
        // round.
        m.normal = -m.normal;
        return;
    }
    if (b.Type() == ShapeType::Circle) {
        CollidePolygonAndCircle(a, poseA, b, poseB, m);
        return;
    }
    CollidePolygons(a, poseA, b, poseB, m);
}

void Collision::CollideCircles(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB,
                               Manifold& m) {
    m.pointCount = 0;
    const Vector2d ca = poseA.Apply(a.Center());
    const Vector2d cb = poseB.Apply(b.Center());
    const Vector2d d = cb - ca;
    const FInt r = a.Radius() + b.Radius();
    const FInt distSq = d.LengthSquared();
    if (distSq >= r * r) return;
    const FInt dist = FInt::Sqrt(distSq);
    // Concentric circles push apart along +x.
    const Vector2d n = dist > FInt::Zero ? Vector2d(d.x / dist, d.y / dist) : Vector2d::rightVector;
    m.normal = n;
    m.pointCount = 1;
    ManifoldPoint& p = m.points[0];
    p = ManifoldPoint{};
    const Vector2d onA = ca + n * a.Radius();
    const Vector2d onB = cb - n * b.Radius();
    // Halfway between the two surfaces: for unit circles at x = 0 and 1.5, onA is at 1 and onB at
    // 0.5, giving 0.75 with a separation of -0.5.
    p.point = Vector2d((onA.x + onB.x) * FInt::Half, (onA.y + onB.y) * FInt::Half);
    p.separation = dist - r;
}

void Collision::CollidePolygonAndCircle(const Shape& polygon, const Pose& poseA, const Shape& circle,
                                        const Pose& poseB, Manifold& m) {
    m.pointCount = 0;
    const Vector2d c = poseA.ApplyInverse(poseB.Apply(circle.Center()));
    const FInt r = circle.Radius();
    const auto& v = polygon.Vertices();
    const auto& normals = polygon.Normals();
    const int n = static_cast<int>(v.size());
    FInt separation = FInt::MinValue;
    int face = 0;
    for (int i = 0; i < n; ++i) {
        const FInt s = Vector2d::Dot(normals[i], c - v[i]);
        // One face at least a radius away is enough to rule out contact. For a circle of radius
        // zero this rejects a centre on or outside the polygon.
        if (s >= r) return;
        if (s > separation) {
            separation = s;
            face = i;
        }
    }
    const Vector2d v1 = v[face];
    const Vector2d v2 = v[(face + 1) % n];
    Vector2d normal = normals[face];
    Vector2d point;
    FInt depth;
    const auto corner = [&](Vector2d vertex) {
        const Vector2d d = c - vertex;
        const FInt distSq = d.LengthSquared();
        if (distSq >= r * r) return false;
        const FInt dist = FInt::Sqrt(distSq);
        normal = Vector2d(d.x / dist, d.y / dist);  // dist > 0: the centre is outside
        depth = dist - r;
        const Vector2d rim = c - normal * r;
        point = Vector2d((vertex.x + rim.x) * FInt::Half, (vertex.y + rim.y) * FInt::Half);
        return true;
    };
    // Outside the face and beyond one of its ends, the nearest feature is the vertex, so the face
    // distance is not enough. A circle of radius 2 at (2.5, 2.5) is only 1.5 from the faces of a
    // box of half size 1, but its squared distance to the corner is 4.5, above 4, so there is no
    // contact.
    if (separation > FInt::Zero && Vector2d::Dot(c - v1, v2 - v1) <= FInt::Zero) {
        if (!corner(v1)) return;
    } else if (separation > FInt::Zero && Vector2d::Dot(c - v2, v1 - v2) <= FInt::Zero) {
        if (!corner(v2)) return;
    } else {
        depth = separation - r;
        // Midway between the face, separation below the centre, and the rim, r below it. With
        // separation 0.5 and r = 1 the point lies 0.75 from the centre.
        point = c - normal * ((separation + r) * FInt::Half);
    }
    m.pointCount = 1;
    m.normal = poseA.q.Apply(normal);
    m.points[0] = ManifoldPoint{};
    m.points[0].point = poseA.Apply(point);
    m.points[0].separation = depth;
    m.points[0].id = static_cast<uint32_t>(face);
}

void Collision::CollidePolygons(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB,
                                Manifold& m) {
    m.pointCount = 0;
    int edgeA;
    const FInt sepA = MaxSeparation(a, poseA, b, poseB, edgeA);
    if (sepA >= FInt::Zero) return;
    int edgeB;
    const FInt sepB = MaxSeparation(b, poseB, a, poseA, edgeB);
    if (sepB >= FInt::Zero) return;

    // Prefer A's face unless B's is clearly better, so the choice does not flicker.
    const FInt tolerance = FInt::FromRaw(FInt::ONE / 2000);
    const bool flip = sepB > sepA + tolerance;
    const Shape& ref = flip ? b : a;
    const Shape& inc = flip ? a : b;
    const Pose& poseRef = flip ? poseB : poseA;
    const Pose& poseInc = flip ? poseA : poseB;
    const int edge = flip ? edgeB : edgeA;

    const auto& rv = ref.Vertices();
    const int rn = static_cast<int>(rv.size());
    const Vector2d normal = poseRef.q.Apply(ref.Normals()[edge]);
    const Vector2d tangent(-normal.y, normal.x);

    // The incident edge: the face of inc most against the reference normal.
    const Vector2d nInc = poseInc.q.ApplyInverse(normal);
    const auto& iv = inc.Vertices();
    const int in = static_cast<int>(iv.size());
    int i1 = 0;
    FInt minDot = FInt::MaxValue;
    for (int i = 0; i < in; ++i) {
        const FInt d = Vector2d::Dot(nInc, inc.Normals()[i]);
        if (d < minDot) {
            minDot = d;
            i1 = i;
        }
    }
    const int i2 = (i1 + 1) % in;
    // The id packs the reference edge from bit 8, the flip in bit 16 and the incident vertex in
    // the low bits, leaving 0x80 for ClipSegment. Edge 2 with vertex 1, cut and not flipped, gives
    // 0x281.
    const uint32_t base = (static_cast<uint32_t>(edge) << 8) | (flip ? 0x10000u : 0u);
    const ClipVertex incident[2] = {{poseInc.Apply(iv[i1]), base | static_cast<uint32_t>(i1)},
                                    {poseInc.Apply(iv[i2]), base | static_cast<uint32_t>(i2)}};

    const Vector2d r1 = poseRef.Apply(rv[edge]);
    const Vector2d r2 = poseRef.Apply(rv[(edge + 1) % rn]);
    const FInt front = Vector2d::Dot(normal, r1);
    ClipVertex clip1[2];
    ClipVertex clip2[2];
    // The two side planes keep the part of the incident edge between r1 and r2. This relies on
    // counter-clockwise vertices, so that r2 lies along the tangent from r1; the first plane is
    // negated to keep what lies beyond r1.
    if (ClipSegment(clip1, incident, -tangent, -Vector2d::Dot(tangent, r1)) < 2) return;
    if (ClipSegment(clip2, clip1, tangent, Vector2d::Dot(tangent, r2)) < 2) return;

    m.normal = flip ? -normal : normal;
    for (const ClipVertex& cv : clip2) {
        const FInt separation = Vector2d::Dot(normal, cv.v) - front;
        // On a tilted shape one end can lie in front of the reference face, which leaves a single
        // point.
        if (separation >= FInt::Zero) continue;
        ManifoldPoint& p = m.points[m.pointCount++];
        p = ManifoldPoint{};
        // The clipped point lies on the incident edge; half the depth brings it midway to the
        // reference face. An edge at y = 0.9 under a face at y = 1 gives 0.95.
        p.point = cv.v - normal * (separation * FInt::Half);
        p.separation = separation;
        p.id = cv.id;
    }
}

}  // namespace naval::physics
