#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/Vector3.h"
#include "platform/render/MaterialLook.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace naval {

class Camera;
class Material;
class Mesh;
class Object;

// What one frame draws, built by the Renderer from the scene and handed to a backend.
struct UiVertexOut {
    float x, y;  // screen pixels, origin bottom left
    float u, v;
    Color color;
};

// A run of UI triangles drawn with one texture and one clip rectangle.
struct UiBatch {
    const Object* texture = nullptr;  // a Sprite, a Font (its glyph atlas) or null (white)
    bool clipped = false;
    Rect clip;
    int first = 0;  // first vertex
    int count = 0;  // vertices (three per triangle)
};

// One sub-mesh with its material, and the light that falls on it.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    MaterialLook look;  // the material as drawn, resolved when the frame is built
    glm::mat4 model{1.0f};
    int subMesh = 0;
    int sortingOrder = 0;
    float distance = 0.0f;         // from the camera, for the blended order
    glm::vec3 towardsLight{0.0f};  // unit; zero: unlit apart from ambient
    glm::vec3 lightColor{0.0f};    // colour × intensity
    glm::vec3 ambient{0.0f};
    const Object* lightmap = nullptr;  // the colour lightmap of the renderer's slot
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
};

struct ParticleQuad {
    Vector3 center;
    float size = 1.0f;
    Color color;
    const Object* texture = nullptr;  // null: a soft round dot
    bool additive = false;
};

struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};  // the camera's world position
    float nearClip = 0.3f, farClip = 1000.0f;
    // The camera asked for a depth texture: the depth of its opaque surfaces is kept, and its
    // particles fade out where they come near them instead of cutting into them.
    bool depthTexture = false;
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    std::vector<MeshDraw> meshes;       // opaque, depth tested and written
    std::vector<MeshDraw> transparent;  // blended, back to front, after the opaque ones
    std::vector<ParticleQuad> particles;
    std::vector<MeshDraw> overlays;  // blended over everything drawn before, in queue order
    // After the camera has drawn: its image drawn again through each material in turn (the
    // camera's image effects).
    std::vector<const Material*> imageEffects;
};

struct FrameDraws {
    int width = 0;
    int height = 0;
    std::vector<CameraPass> passes;
    std::vector<UiVertexOut> uiVertices;
    std::vector<UiBatch> uiBatches;
};

struct RenderStats {
    std::int64_t frames = 0;
    int passes = 0;
    int meshDraws = 0;
    int particleQuads = 0;
    int uiBatches = 0;
    int uiTriangles = 0;
};

// A way of putting frames on screen. The null backend draws nothing and
// keeps everything it was given; the GL backend opens a window.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Opens the surface; false (with lastError) when it cannot.
    virtual bool Init(int width, int height, const std::string& title) = 0;
    virtual void Draw(const FrameDraws& frame) = 0;
    virtual void Present() = 0;
    // Window events into the input state; false once the user asked to quit.
    virtual bool PumpEvents() = 0;
    // The last drawn frame as RGBA rows from the top; false when there is none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    const RenderStats& stats() const { return stats_; }
    const std::string& lastError() const { return error_; }

  protected:
    void Count(const FrameDraws& f);
    RenderStats stats_;
    std::string error_;
};

}  // namespace naval
