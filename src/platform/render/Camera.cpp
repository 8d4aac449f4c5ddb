/*
 * Keeps a list of the enabled cameras and converts between world space and screen pixels. OnEnable
 * and OnDisable maintain the list, from which main and allCameras choose. Both screen conversions
 * go through ViewMatrix and ProjectionMatrix, so a change to either matrix moves them together.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
// Holds plain pointers in enabling order and owns none of them; a camera must be taken out before
// it dies.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
}  // namespace

// Removes the camera even if it was not disabled first; erasing one that is not listed does
// nothing.
Camera::~Camera() {
    std::erase(Registry(), this);
}

void Camera::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Registry();
    // Sorts a copy, because main depends on the enabling order of the list itself.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->mainCamera) return c;
    return Registry().empty() ? nullptr : Registry().front();
}

glm::mat4 Camera::ViewMatrix() const {
    const Vector3 p = transform()->position();
    const Quaternion q = transform()->rotation();
    // Built from position and rotation alone, so the object's scale does not affect the view.
    // glm::quat takes w first.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z)) *
                      glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    // The engine looks along +z; GL views look along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane,
                            farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 w, int sw, int sh) const {
    const glm::vec4 v = ViewMatrix() * glm::vec4(w.x, w.y, w.z, 1.0f);
    const glm::vec4 c = ProjectionMatrix(static_cast<float>(sw) / static_cast<float>(sh)) * v;
    // w is zero for a point in the plane through the camera, which has no place on the screen.
    if (c.w == 0.0f) return {0, 0, 0};
    // Maps -1..1 to pixels: 0.5 across a 1920 pixel width gives 1440. The returned z is negative
    // for points behind the camera, whose x and y come out mirrored.
    return {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(sw),
            (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(sh), -v.z};
}

Ray Camera::ScreenPointToRay(Vector3 s, int sw, int sh) const {
    const float w = static_cast<float>(sw > 0 ? sw : 1);
    const float h = static_cast<float>(sh > 0 ? sh : 1);
    // Undoes projection and view in one step. The same pixel is taken at both ends of the clip
    // range, -1 and 1, and the ray runs from the first point towards the second; `s.z` is not
    // used.
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
    const float x = s.x / w * 2.0f - 1.0f;
    const float y = s.y / h * 2.0f - 1.0f;
    glm::vec4 nearP = inv * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(x, y, 1.0f, 1.0f);
    // Dividing by w undoes the perspective; without it these are not world points.
    nearP /= nearP.w;
    farP /= farP.w;
    Vector3 dir{farP.x - nearP.x, farP.y - nearP.y, farP.z - nearP.z};
    const float len = dir.magnitude();
    if (len > 0.0f) dir = dir / len;
    return Ray{{nearP.x, nearP.y, nearP.z}, dir};
}

void Camera::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("mainCamera", &Camera::mainCamera);
    UiFields::Custom<Camera, float>("Camera", "depth", &Camera::depth, [](std::string_view t, float& v) {
        return ComponentRegistry::ParseValue(t, v);
    });
    UiFields::Enum("Camera", "clearFlags", &Camera::clearFlags);
    UiFields::ColorField("Camera", "backgroundColor", &Camera::backgroundColor);
}

}  // namespace naval
