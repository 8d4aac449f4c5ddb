/*
 * Switches an object's renderers on or off when the visibility of its ground point changes.
 * RefreshVisible runs on enabling and in the late step: it projects the object away from the
 * camera onto the sea, asks the fog core about that point and calls Apply if the answer differs
 * from the stored one. With no core it disables the component.
 */
#include "battle/view/fog/FOWRenderers.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/fog/FogCore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

std::function<std::optional<Vector3>()>& FOWRenderers::CameraSource() {
    static std::function<std::optional<Vector3>()> source = []() -> std::optional<Vector3> {
        if (Camera* cam = Camera::main()) return cam->transform()->position();
        return std::nullopt;
    };
    return source;
}

// Solves the line c + t(p - c) for y = 0. A camera at (0, 10, 0) and an object at (5, 5, 0) give
// dy = -5 and x = (0 * 5 - 10 * 5) / -5 = 10.
Vector3 FOWRenderers::GroundPoint(Vector3 c, Vector3 p) {
    const float dy = p.y - c.y;
    // Level with the camera the line never meets the ground: test the object's own spot.
    if (std::fabs(dy) < 1e-4f) return p;
    const Vector3 g{(c.x * p.y - c.y * p.x) / dy, 0.0f, (c.z * p.y - c.y * p.z) / dy};
    if (!std::isfinite(g.x) || !std::isfinite(g.z)) return p;
    return g;
}

void FOWRenderers::RefreshVisible() {
    FogCore* core = FogCore::Instance();
    if (core == nullptr) {
        SetEnabled(false);
        return;
    }
    if (Time::time() < nextRefreshTime) return;
    Vector3 point = transform()->position();
    if (const std::function<std::optional<Vector3>()>& source = CameraSource())
        if (const std::optional<Vector3> cam = source()) point = GroundPoint(*cam, point);
    const bool visible = core->IsVisible(point.x, point.z);
    if (visible == mIsVisible) return;
    mIsVisible = visible;
    Apply(visible);
    // Reached just after a change, so refreshInterval spaces out changes, while an unchanged
    // answer is tested again at the next step.
    nextRefreshTime = Time::time() + refreshInterval;
}

// The list is taken at each change: renderers added or destroyed since are never missed or touched.
void FOWRenderers::Apply(bool on) {
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) r->SetEnabled(on);
    mUpdate = false;
}

}  // namespace naval
