/*
 * Turns the live scene into a FrameDraws that a backend can draw without walking the scene itself.
 * BuildFrame makes one pass for each active camera, sorting its sub-meshes into opaque, blended
 * and overlay lists and adding particles and image effects, then appends the interface once for
 * the whole frame. RenderFrame builds, draws and presents in that order. The result points at
 * meshes, materials and textures without owning them, so they must outlive the draw.
 */
#include "platform/render/Renderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace naval {

namespace {

// The product applies scale first, then rotation, then translation: with scale 2 and position x 5,
// a local x of 1 lands at 7. Being built from these three parts, it can't carry shear. glm's
// quaternion constructor takes w first.
glm::mat4 ModelMatrix(const Transform* t) {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    const Vector3 s = t->lossyScale();
    return glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(s.x, s.y, s.z));
}

// The light a mesh on `layer` takes: the first light that sees the layer, or
// the built-in key light from above when none does; and the ambient.
void LightFor(MeshDraw& d, int layer) {
    const Color a = RenderSettings::ambientLight;
    d.ambient = {a.r, a.g, a.b};
    if (const Light* l = Light::For(layer)) {
        const Vector3 t = l->towardsLight();
        d.towardsLight = {t.x, t.y, t.z};
        d.lightColor = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        return;
    }
    // Normalised because backends are given towardsLight as a unit vector, and a zero one means no
    // direct light at all.
    d.towardsLight = glm::normalize(glm::vec3(0.4f, 1.0f, -0.3f));
    d.lightColor = glm::vec3(0.65f);
}

// Only a camera-space canvas can be hidden here, when its camera is inactive or does not see the
// root's layer. One with no Camera set is still shown.
bool CanvasShown(const Canvas* root) {
    if (root == nullptr) return false;
    if (root->renderMode() != RenderMode::ScreenSpaceCamera) return true;
    const auto* cam = dynamic_cast<const Camera*>(root->worldCamera());
    if (cam == nullptr) return true;
    return cam->isActiveAndEnabled() && cam->Sees(root->gameObject()->layer());
}

void AddUi(FrameDraws& out) {
    // Kept from frame to frame: a steady frame allocates nothing.
    static std::vector<UiDrawItem> items;
    Canvas::CollectDrawList(items);
    for (const UiDrawItem& item : items) {
        Graphic* g = item.graphic;
        if (!CanvasShown(item.rootCanvas)) continue;
        const Color tint = g->canvasRendererColor();
        const float alpha = item.alpha * tint.a;
        // Skipped before the mesh is asked for, so a fully faded graphic costs no geometry.
        if (alpha <= 0.0f) continue;
        const VertexHelper& mesh = g->mesh(item.rect);
        if (mesh.indices().empty()) continue;
        // Interface transforms are affine: three points give the whole map.
        const Vector3 o = item.world.Apply({0, 0, 0});
        const Vector3 ex = item.world.Apply({1, 0, 0}) - o;
        const Vector3 ey = item.world.Apply({0, 1, 0}) - o;
        const Object* tex = g->mainTexture();
        // Only the last batch may grow, since joining an earlier one would change what covers
        // what: textures A, B, A give three batches.
        if (out.uiBatches.empty() || out.uiBatches.back().texture != tex ||
            out.uiBatches.back().clipped != item.clipped || !(out.uiBatches.back().clip == item.clip)) {
            UiBatch b;
            b.texture = tex;
            b.clipped = item.clipped;
            b.clip = item.clip;
            b.first = static_cast<int>(out.uiVertices.size());
            out.uiBatches.push_back(b);
        }
        const std::vector<UIVertex>& vs = mesh.vertices();
        // Indices are unrolled into plain triangles, so a quad of 4 vertices and 6 indices adds 6
        // vertices.
        for (int i : mesh.indices()) {
            const UIVertex& v = vs[static_cast<std::size_t>(i)];
            // With o (100, 50), ex (2, 0) and ey (0, 2), vertex (3, 4) lands at (106, 58). The
            // vertex's own z is not used.
            const Vector3 p = o + ex * v.position.x + ey * v.position.y;
            Color c = v.color * tint;
            // Alpha is set separately to bring in the item's alpha; the tint's is already part of
            // `alpha` and must not count twice.
            c.a = v.color.a * alpha;
            out.uiVertices.push_back({p.x, p.y, v.uv0.x, v.uv0.y, c});
        }
        // Recounted from the batch's start after each item, so it stays right when several items
        // share the batch.
        out.uiBatches.back().count = static_cast<int>(out.uiVertices.size()) - out.uiBatches.back().first;
    }
}

}  // namespace

void Renderer::BuildFrame(FrameDraws& out, int width, int height) {
    out.width = width;
    out.height = height;
    // The caller may pass the same FrameDraws every frame, so the last frame's contents go first.
    out.passes.clear();
    out.uiVertices.clear();
    out.uiBatches.clear();
    // A height of 0 would divide by zero; a square aspect stands in.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    for (const Camera* cam : Camera::allCameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        CameraPass pass;
        pass.camera = cam;
        pass.view = cam->ViewMatrix();
        pass.projection = cam->ProjectionMatrix(aspect);
        pass.clearColor = cam->clearFlags == Camera::ClearFlags::SolidColor;
        // SolidColor clears colour and depth, Nothing clears neither, and any other flag clears
        // depth alone.
        pass.clearDepth = cam->clearFlags != Camera::ClearFlags::Nothing;
        pass.background = cam->backgroundColor;
        const Vector3 eye = cam->transform()->position();
        pass.eye = {eye.x, eye.y, eye.z};
        pass.nearClip = cam->nearClipPlane;
        pass.farClip = cam->farClipPlane;
        pass.depthTexture = cam->depthTextureMode == Camera::DepthTextureMode::Depth;
        for (const MeshRenderer* r : MeshRenderer::all()) {
            const int layer = r->gameObject()->layer();
            if (!r->isActiveAndEnabled() || r->mesh == nullptr || !cam->Sees(layer)) continue;
            // Filled once for each renderer and copied for each sub-mesh; the inner loop must
            // reset whatever differs between sub-meshes, now the index, material and look.
            MeshDraw d;
            d.mesh = r->mesh;
            d.model = ModelMatrix(r->transform());
            d.sortingOrder = r->sortingOrder;
            d.distance = Vector3::Distance(eye, r->transform()->position());
            LightFor(d, layer);
            if (const LightmapData* slot = LightmapSettings::Slot(r->lightmapIndex);
                slot != nullptr && slot->lightmapColor != nullptr) {
                d.lightmap = slot->lightmapColor;
                const Vector4 so = r->lightmapScaleOffset;
                d.lightmapScaleOffset = {so.x, so.y, so.z, so.w};
            }
            for (int i = 0; i < r->mesh->subMeshCount(); ++i) {
                d.subMesh = i;
                d.material = r->MaterialFor(i);
                d.look = MaterialLook::Of(*d.material);
                if (!d.look.drawn) continue;
                // The overlay queue is tested first, so a blended look in that queue still goes to
                // the overlays.
                const int queue = d.material->renderQueue;
                // A fading look blends whatever queue its material keeps.
                (queue >= Material::kOverlayQueue                         ? pass.overlays
                 : queue >= Material::kTransparentQueue || d.look.blended ? pass.transparent
                                                                          : pass.meshes)
                    .push_back(d);
            }
        }
        // Blended surfaces far to near; the sorting order first, as the field does.
        std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                         [](const MeshDraw& a, const MeshDraw& b) {
                             // A surface of order 1 covers one of order 0 even from farther away.
                             // With order and queue equal, distance 20 is drawn before distance 5.
                             // Sub-meshes of one renderer can tie on all three, and the stable
                             // sort then keeps them in mesh order.
                             if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                             if (a.material->renderQueue != b.material->renderQueue)
                                 return a.material->renderQueue < b.material->renderQueue;
                             return a.distance > b.distance;
                         });
        std::stable_sort(pass.overlays.begin(), pass.overlays.end(),
                         [](const MeshDraw& a, const MeshDraw& b) {
                             // Here the queue outranks the sorting order, the reverse of the
                             // blended list, and distance plays no part.
                             if (a.material->renderQueue != b.material->renderQueue)
                                 return a.material->renderQueue < b.material->renderQueue;
                             return a.sortingOrder < b.sortingOrder;
                         });
        // Particles are not sorted by distance; they stay in the order of their systems.
        for (const ParticleSystem* ps : ParticleSystem::all()) {
            if (!ps->isActiveAndEnabled() || !cam->Sees(ps->gameObject()->layer())) continue;
            for (const auto& p : ps->particles())
                pass.particles.push_back(
                    {p.position, p.size, p.color, ps->texture, ps->blend == ParticleSystem::Blend::Additive});
        }
        // Effects keep the order of the components, which matters because each one draws over the
        // result of the one before. One that returns no material, or one with an unsupported
        // shader, drops out of the chain.
        for (ImageEffect* effect : cam->gameObject()->GetComponents<ImageEffect>())
            if (effect->isActiveAndEnabled())
                if (const Material* m = effect->OnRenderImage();
                    m != nullptr && ImageEffectShaderSupported(m->shader()))
                    pass.imageEffects.push_back(m);
        out.passes.push_back(std::move(pass));
    }
    // Has to come before AddUi, which collects its draw list from the canvases.
    Canvas::ForceUpdateCanvases();
    AddUi(out);
}

void Renderer::RenderFrame(RenderBackend& backend, int width, int height) {
    // Static so that its buffers are reused; each call overwrites the frame the last one gave to
    // the backend.
    static FrameDraws frame;
    BuildFrame(frame, width, height);
    backend.Draw(frame);
    backend.Present();
}

void RenderBackend::Count(const FrameDraws& f) {
    // Only the frame count adds up over time; the other figures describe the latest frame. Draws
    // are summed over passes, so a mesh of two sub-meshes seen by two cameras counts as 4.
    ++stats_.frames;
    stats_.passes = static_cast<int>(f.passes.size());
    stats_.meshDraws = 0;
    stats_.particleQuads = 0;
    for (const CameraPass& p : f.passes) {
        stats_.meshDraws += static_cast<int>(p.meshes.size() + p.transparent.size() + p.overlays.size());
        stats_.particleQuads += static_cast<int>(p.particles.size());
    }
    stats_.uiBatches = static_cast<int>(f.uiBatches.size());
    stats_.uiTriangles = static_cast<int>(f.uiVertices.size() / 3);
}

}  // namespace naval
