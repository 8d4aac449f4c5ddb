#include "battle/space/MapWalls.h"

#include <algorithm>

#include "foundation/tables/CellSyntax.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace naval {

namespace {
FInt Cross(Vector2d a, Vector2d b) {
    return a.x * b.y - a.y * b.x;
}

std::uint64_t Magnitude(FInt v) {
    const std::int64_t r = v.RawValue();
    return r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
}

// Whether n / d (d not zero) falls outside 0 … 1, decided without the division. FInt's division
// rounds |n| * 2^32 / |d| half up and gives it the sign of n * d (saturating), so the quotient is
// below zero exactly when the signs differ and floor(|n| * 2^33 / |d|) is at least 1, and above
// One exactly when they agree and that floor is at least 2^33 + 1.
bool QuotientOutsideUnit(FInt n, FInt d) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(Magnitude(n)) << 33;
    const unsigned __int128 m = Magnitude(d);
    if ((n.RawValue() ^ d.RawValue()) < 0) return scaled >= m;
    return scaled >= m * ((static_cast<unsigned __int128>(1) << 33) + 1);
}

std::string_view TrimCr(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::uint32_t MapWalls::LayerOf(std::string_view name) {
    if (name == "RaycastMap2D") return LayerMap;
    if (name == "RaycastShallow2D") return LayerShallow;
    if (name == "RaycastShallow2D_wall") return LayerShallowWall;
    return 0;
}

std::optional<MapWalls> MapWalls::Parse(std::string_view text, const std::string& where) {
    MapWalls out;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = TrimCr(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        const auto bad = [&](const std::string& why) {
            Debug::LogError(where + " line " + std::to_string(lineNo) + ": " + why + "; wall skipped");
        };
        const auto cols = CellSyntax::Split(line, '\t');
        if (cols.size() != 3) {
            bad("expected layer, id and corners separated by tabs");
            continue;
        }
        Wall w;
        w.layer = LayerOf(cols[0]);
        w.id = std::string(cols[1]);
        if (w.layer == 0) {
            bad("unknown layer \"" + std::string(cols[0]) + "\"");
            continue;
        }
        bool ok = true;
        for (std::string_view corner : CellSyntax::Split(cols[2], ' ')) {
            if (corner.empty()) continue;
            const auto xy = CellSyntax::Split(corner, ',');
            FInt x, y;
            if (xy.size() != 2 || !FInt::TryFromDecimal(xy[0], x) || !FInt::TryFromDecimal(xy[1], y)) {
                bad("corner \"" + std::string(corner) + "\" is no x,z pair");
                ok = false;
                break;
            }
            w.corners.emplace_back(x, y);
        }
        if (!ok) continue;
        if (w.corners.size() < 3) {
            bad("a wall needs at least three corners");
            continue;
        }
        Bound(w);
        out.walls_.push_back(std::move(w));
    }
    out.IndexBoxes();
    return out;
}

std::optional<MapWalls> MapWalls::Load(const std::string& mapName) {
    const std::string path = "MapWalls/" + mapName;
    const auto* asset = Resources::Load<TextAsset>(path);
    if (asset == nullptr) {
        Debug::LogError("map walls \"" + path + "\" not found");
        return std::nullopt;
    }
    return Parse(asset->view(), "map walls \"" + path + "\"");
}

void MapWalls::Bound(Wall& w) {
    w.min = w.max = w.corners.front();
    for (const Vector2d& c : w.corners) {
        w.min = Vector2d::Min(w.min, c);
        w.max = Vector2d::Max(w.max, c);
    }
}

int MapWalls::AddBody(std::uint32_t layer, std::string id, std::vector<Vector2d> outline, Vector2d at) {
    if (layer == 0 || outline.size() < 3) return -1;
    const int key = nextBody_++;
    Body& b = bodies_[key];
    b.outline = std::move(outline);
    b.placed.layer = layer;
    b.placed.id = std::move(id);
    b.placed.corners = b.outline;
    MoveBody(key, at);
    return key;
}

bool MapWalls::MoveBody(int body, Vector2d at) {
    auto it = bodies_.find(body);
    if (it == bodies_.end()) return false;
    Body& b = it->second;
    b.at = at;
    for (std::size_t i = 0; i < b.outline.size(); ++i) b.placed.corners[i] = b.outline[i] + at;
    Bound(b.placed);
    IndexBoxes();
    return true;
}

bool MapWalls::RemoveBody(int body) {
    if (bodies_.erase(body) == 0) return false;
    IndexBoxes();
    return true;
}

void MapWalls::TakeBodies(MapWalls&& other) {
    bodies_ = std::move(other.bodies_);
    nextBody_ = other.nextBody_;
    other.bodies_.clear();
    IndexBoxes();
    other.IndexBoxes();
}

void MapWalls::IndexBoxes() {
    boxes_.clear();
    for (std::size_t i = 0; i < walls_.size(); ++i)
        boxes_.push_back({walls_[i].min, walls_[i].max, walls_[i].layer, static_cast<int>(i), -1});
    for (const auto& [key, b] : bodies_)
        boxes_.push_back({b.placed.min, b.placed.max, b.placed.layer, -1, key});
}

template <class F>
void MapWalls::ForEach(std::uint32_t mask, F&& f) const {
    for (std::size_t i = 0; i < walls_.size(); ++i)
        if ((walls_[i].layer & mask) != 0 && !f(walls_[i], static_cast<int>(i), -1)) return;
    for (const auto& [key, b] : bodies_)
        if ((b.placed.layer & mask) != 0 && !f(b.placed, -1, key)) return;
}

bool MapWalls::Inside(const Wall& w, Vector2d p) {
    if (p.x < w.min.x || p.x > w.max.x || p.y < w.min.y || p.y > w.max.y) return false;
    // Even-odd crossing count on a half-open rule, exact in FInt.
    bool in = false;
    const std::size_t n = w.corners.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2d a = w.corners[i], b = w.corners[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const FInt x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) in = !in;
        }
    }
    return in;
}

bool MapWalls::OverlapPoint(Vector2d p, std::uint32_t mask) const {
    // By the side-by-side boxes: a point outside a wall's box is outside the wall, and most points
    // asked about lie in open water.
    for (const Box& box : boxes_) {
        if ((box.layer & mask) == 0) continue;
        if (p.x < box.min.x || p.x > box.max.x || p.y < box.min.y || p.y > box.max.y) continue;
        const Wall& w = box.wall >= 0 ? walls_[static_cast<std::size_t>(box.wall)]
                                      : bodies_.find(box.body)->second.placed;
        if (Inside(w, p)) return true;
    }
    return false;
}

bool MapWalls::BoxClear(Vector2d lo, Vector2d hi, std::uint32_t mask) const {
    for (const Box& box : boxes_) {
        if ((box.layer & mask) == 0) continue;
        if (hi.x < box.min.x || lo.x > box.max.x || hi.y < box.min.y || lo.y > box.max.y) continue;
        return false;
    }
    return true;
}

std::optional<MapWalls::Hit> MapWalls::Linecast(Vector2d a, Vector2d b, std::uint32_t mask) const {
    const Vector2d r = b - a;
    std::optional<Hit> best;
    std::optional<Hit> inside;
    const Vector2d lo = Vector2d::Min(a, b), hi = Vector2d::Max(a, b);
    // The walls and bodies in ForEach order, by their boxes.
    for (const Box& box : boxes_) {
        if ((box.layer & mask) == 0) continue;
        if (hi.x < box.min.x || lo.x > box.max.x || hi.y < box.min.y || lo.y > box.max.y) continue;
        const int wi = box.wall, body = box.body;
        const Wall& w = wi >= 0 ? walls_[static_cast<std::size_t>(wi)] : bodies_.find(body)->second.placed;
        if (Inside(w, a)) {
            const Vector2d back = r == Vector2d() ? Vector2d() : Vector2d::Negate(r.normalized());
            inside = Hit{a, back, FInt::Zero, wi, body};
            break;
        }
        const std::size_t n = w.corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2d p = w.corners[i], q = w.corners[(i + 1) % n];
            const Vector2d s = q - p;
            const FInt denom = Cross(r, s);
            if (denom == FInt::Zero) continue;  // parallel: the neighbouring edges decide
            const Vector2d ap = p - a;
            // Most edges a cast meets in its box miss it: their quotients are ruled out exactly
            // before paying for the divisions.
            const FInt tn = Cross(ap, s);
            if (QuotientOutsideUnit(tn, denom)) continue;
            const FInt un = Cross(ap, r);
            if (QuotientOutsideUnit(un, denom)) continue;
            const FInt t = tn / denom;
            const FInt u = un / denom;
            if (t < FInt::Zero || t > FInt::One || u < FInt::Zero || u > FInt::One) continue;
            if (best && t >= best->fraction) continue;  // the earliest edge wins ties
            Vector2d normal = Vector2d(s.y, -s.x).normalized();
            if (Vector2d::Dot(normal, r) > FInt::Zero) normal = Vector2d::Negate(normal);
            best = Hit{a + r * t, normal, t, wi, body};
        }
    }
    return inside ? inside : best;
}

bool MapWalls::MayReach(Vector2d origin, Vector2d direction, FInt distance, std::uint32_t mask) const {
    // Far out, far along, or with a direction whose squared length could wrap or is too short to
    // be precise, the square is not worth bounding.
    constexpr std::uint64_t kOriginLimit = std::uint64_t{1} << 61, kDistanceLimit = std::uint64_t{1} << 52;
    constexpr std::uint64_t kDirectionLimit = std::uint64_t{1} << 46,
                            kDirectionPrecise = std::uint64_t{1} << 27;
    const std::uint64_t d = Magnitude(distance);
    const std::uint64_t along = std::max(Magnitude(direction.x), Magnitude(direction.y));
    if (d >= kDistanceLimit || Magnitude(origin.x) >= kOriginLimit || Magnitude(origin.y) >= kOriginLimit ||
        along >= kDirectionLimit || along < kDirectionPrecise)
        return true;
    // The squared length the root is taken of is then at least 2^22 raw units and loses under two
    // to rounding, so the unit direction's components are within 2^-16 of at most one, and the
    // product with the distance rounds by a raw unit: 2^-10 of the distance and 1024 raw units
    // cover both.
    const FInt reach = FInt::FromRaw(static_cast<std::int64_t>(d + (d >> 10) + 1024));
    const Vector2d lo(origin.x - reach, origin.y - reach), hi(origin.x + reach, origin.y + reach);
    for (const Box& box : boxes_) {
        if ((box.layer & mask) == 0) continue;
        if (hi.x < box.min.x || lo.x > box.max.x || hi.y < box.min.y || lo.y > box.max.y) continue;
        return true;
    }
    return false;
}

std::optional<MapWalls::Hit> MapWalls::Raycast(Vector2d origin, Vector2d direction, FInt distance,
                                               std::uint32_t mask) const {
    if (direction == Vector2d()) return std::nullopt;
    // Most casts are short and in open water: the square around the origin that holds the whole
    // cast meets no box, and the cast misses without paying for the direction's root and division.
    if (!MayReach(origin, direction, distance, mask)) return std::nullopt;
    return Linecast(origin, origin + direction.normalized() * distance, mask);
}

}  // namespace naval
