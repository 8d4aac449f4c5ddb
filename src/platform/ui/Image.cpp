/*
 * Builds the mesh of a sprite drawn whole or cut by a fill amount. Setters store a value and mark
 * the vertices dirty; the work waits until Graphic::mesh() calls OnPopulateMesh. That fits the
 * rectangle to the sprite's proportions if asked, then emits one quad or leaves the radial fills
 * to AddRadial, which builds a triangle fan. Texture coordinates come from a vertex's place in the
 * full rectangle, so a partial fill uncovers the sprite without squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

void Image::SetSprite(Sprite* s) {
    sprite_ = s;
    SetVerticesDirty();
}
void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillAmount(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    // Compared after clamping, so an animation that keeps pushing past 0 or 1 causes no further
    // rebuilds.
    if (a == fillAmount_) return;
    fillAmount_ = a;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
    fillClockwise_ = cw;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || sprite_ == nullptr) return;
    // Bringing the anchors together takes the parent's size out of the result, so the size delta
    // set next is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

float Image::preferredWidth() const {
    return sprite_ ? static_cast<float>(sprite_->width()) : 0.0f;
}
float Image::preferredHeight() const {
    return sprite_ ? static_cast<float>(sprite_->height()) : 0.0f;
}
const Object* Image::mainTexture() const {
    return sprite_;
}

Sprite* Image::LoadSprite(std::string_view atlasAndName) {
    if (atlasAndName.empty()) return nullptr;
    return Resources::Load<Sprite>("UI/Texture/" + std::string(atlasAndName));
}

namespace {

UIVertex At(Rect r, float x, float y, Color c) {
    // A rectangle with no width or height gets coordinate 0 in that direction, avoiding a division
    // by zero.
    const float u = r.width != 0.0f ? (x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (y - r.y) / r.height : 0.0f;
    return UIVertex{{x, y, 0}, c, {u, v}};
}

void Quad(VertexHelper& vh, Rect full, Rect part, Color c) {
    vh.AddUIVertexQuad({At(full, part.xMin(), part.yMin(), c), At(full, part.xMin(), part.yMax(), c),
                        At(full, part.xMax(), part.yMax(), c), At(full, part.xMax(), part.yMin(), c)});
}

// Where a ray from `c` at `angle` (radians) leaves the rectangle.
Vector2 Exit(Rect r, Vector2 c, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e30f;
    // Each test gives the distance to the side the ray heads for, and the nearest wins. Directions
    // within 1e-6 of zero are ignored: for a centre on an edge, rounding in sin or cos could
    // otherwise point the ray slightly outwards and end it at distance 0.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0.0f;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::AddRadial(VertexHelper& vh, Rect r) {
    constexpr float kPi = std::numbers::pi_v<float>;
    Vector2 center = r.center();
    float start = 0.0f, sweep = 2.0f * kPi;
    // Wraps any origin into 0 to 3, negatives included, because it indexes the tables below: -1
    // becomes 3.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-kPi / 2, kPi, kPi / 2, 0.0f};  // bottom, left, top, right
        start = starts[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        sweep = kPi;
        const Vector2 centers[4] = {{r.center().x, r.yMin()},
                                    {r.xMin(), r.center().y},
                                    {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        // Clockwise sweeps start at the edge's left side as seen from the centre.
        const float starts[4] = {kPi, kPi / 2, 0.0f, -kPi / 2};
        center = centers[o];
        // The tables hold clockwise starts. An anticlockwise sweep covers the same half from its
        // other end: at the bottom edge it begins at 0 and runs to pi, where the clockwise one
        // runs from pi to 0.
        start = fillClockwise_ ? starts[o] : starts[o] - kPi;
    } else {
        sweep = kPi / 2;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float starts[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
        center = corners[o];
        start = fillClockwise_ ? starts[o] : starts[o] - kPi / 2;
    }
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float amount = sweep * fillAmount_;
    if (amount <= 0.0f) return;
    // The sweep's outline: its start, every rectangle corner inside it, its end.
    std::vector<std::pair<float, Vector2>> pts;
    pts.emplace_back(0.0f, Exit(r, center, start));
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - center;
        // A corner lying on the centre has no direction, and the fan already has the centre as its
        // first vertex.
        if (d.magnitude() < 1e-4f) continue;
        // Angle from the start, measured in the sweep's direction and wrapped into one turn. In a
        // 200 by 100 rectangle swept clockwise from the bottom, the lower-left corner is at about
        // -2.68 and the start at -1.57, which gives 1.11.
        float rel = (std::atan2(d.y, d.x) - start) * dir;
        while (rel < 0.0f) rel += 2.0f * kPi;
        while (rel >= 2.0f * kPi) rel -= 2.0f * kPi;
        // Corners at either end are dropped, since the exit points already mark them and would
        // form empty triangles.
        if (rel > 1e-5f && rel < amount - 1e-5f) pts.emplace_back(rel, k);
    }
    pts.emplace_back(amount, Exit(r, center, start + dir * amount));
    // Corners were gathered in fixed order; the fan needs them by angle, or its triangles would
    // overlap.
    std::stable_sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int c0 = vh.currentVertCount();
    vh.AddVert(At(r, center.x, center.y, color_));
    for (const auto& [rel, p] : pts) vh.AddVert(At(r, p.x, p.y, color_));
    // Each triangle joins the centre, at c0, to two neighbouring outline points. Indices count
    // from c0 so the fan also works after vertices already in the mesh.
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) vh.AddTriangle(c0, c0 + 1 + i, c0 + 2 + i);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    if (preserveAspect_ && sprite_ != nullptr && sprite_->height() > 0 && r.height > 0.0f) {
        const float aspect = static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
        // A rectangle too wide for the sprite loses width, otherwise height, and the pivot decides
        // which side gives way. At 200 by 100 with a square sprite and a pivot of 0.5, the width
        // becomes 100 and the left edge moves in by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    // A full fill takes the plain quad whatever the method, so AddRadial is left with partial
    // sweeps.
    if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
        Quad(vh, r, r, color_);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float w = r.width * fillAmount_;
            // Origin 1 keeps the far side: a quarter of a rectangle from -100 to 100 is 50 wide
            // and starts at 50. Other values keep the near side.
            Quad(vh, r, fillOrigin_ == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height},
                 color_);
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.height * fillAmount_;
            Quad(vh, r, fillOrigin_ == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h},
                 color_);
            break;
        }
        default:
            AddRadial(vh, r);
            break;
    }
}

void Image::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Image>("Image")
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("preserveAspect", &Image::preserveAspect_);
    Graphic::RegisterFields("Image");
    UiFields::Enum("Image", "type", &Image::type_);
    UiFields::Enum("Image", "fillMethod", &Image::fillMethod_);
    UiFields::Custom<Image, Sprite*>(
        "Image", "sprite", &Image::sprite_, [](std::string_view v, Sprite*& out) {
            out = LoadSprite(v);
            // The log gives the full resource path; the false result reports the failed field to
            // the caller.
            if (out == nullptr) Debug::LogError("Image: no sprite \"UI/Texture/" + std::string(v) + "\"");
            return out != nullptr;
        });
}

}  // namespace naval
