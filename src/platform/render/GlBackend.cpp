/*
 * Draws finished frame descriptions with OpenGL 3.3 into an offscreen framebuffer and feeds SDL
 * window events to the input layer. Init must succeed first: it makes the window, the context, the
 * shader programs and the shared buffers. Draw then renders the camera passes in order and the
 * interface on top, after which Present copies the result to the window and ReadPixels copies it
 * to memory. Impl holds the GL names and caches uploaded meshes and textures, refreshing meshes,
 * fonts and Texture2D images when their version changes. GL state carries over from one step to
 * the next, so the order of calls inside Draw matters.
 */
#include "platform/render/GlBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"
#include "platform/input/Input.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace naval {

namespace {

// Positions arrive in pixels with the origin at the bottom left and are mapped to clip space here:
// on a screen 800 wide, x = 400 gives 400 / 800 * 2 - 1 = 0, the middle. Mouse positions in
// PumpEvents are flipped to the same upward y.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// With uAlphaTex set, the red channel is taken as coverage and the colour comes from the vertex
// alone. That suits the font atlas, which Impl::Texture uploads with one channel; other images are
// multiplied by the vertex colour.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaTex == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
})";

// Attribute locations 0 to 3 must match the order in which Impl::Upload lays out its floats. Each
// ST vector holds a scale in xy and an offset in zw, so (1, 1, 0, 0) leaves the coordinates
// unchanged.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uLightmapST;
uniform vec4 uMainST;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec2 vUv2;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vUv = aUv * uMainST.xy + uMainST.zw;
    vUv2 = aUv2 * uLightmapST.xy + uLightmapST.zw;
    gl_Position = uMvp * vec4(aPos, 1.0);
})";

// One directional light and the ambient, or a baked lightmap in their place; a rim
// that brightens the outline where the surface turns away from the eye.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec2 vUv2;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2D uLightmap;
uniform sampler2D uEmissionTex;
uniform int uLit;
uniform int uUseLightmap;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform vec3 uRim;
uniform vec3 uEye;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    if (base.a < uCutoff) discard;
    vec3 n = normalize(vNormal);
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        if (uUseLightmap == 1) {
            light = texture(uLightmap, vUv2).rgb;
        } else {
            light = uAmbient + uLightColor * max(dot(n, uTowardsLight), 0.0);
        }
    }
    vec3 rim = uRim * (1.0 - abs(dot(n, normalize(uEye - vWorld))));
    float a = max(base.a, max(rim.r, max(rim.g, rim.b)));
    fragColor = vec4(base.rgb * light + uEmission * texture(uEmissionTex, vUv).rgb + rim, a);
})";

// There is no model matrix: Draw builds the quad corners in world space, already turned to the
// camera, so only view and projection remain to be applied.
const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// With the camera's depth texture, a particle fades over kSoftness world units in front of the
// surface behind it.
const char* kParticleFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform int uSoft;
uniform sampler2D uDepth;
uniform vec2 uScreen;
uniform vec2 uClip;
uniform float uSoftness;
out vec4 fragColor;
float Linear(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
void main() {
    if (uHasTex == 1) {
        fragColor = texture(uTex, vUv) * vColor;
    } else {
        float d = length(vUv * 2.0 - 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - d) * 4.0, 0.0, 1.0));
    }
    if (uSoft == 1) {
        float scene = Linear(texture(uDepth, gl_FragCoord.xy / uScreen).r);
        fragColor.a *= clamp((scene - Linear(gl_FragCoord.z)) / uSoftness, 0.0, 1.0);
    }
})";

// In world units along the view depth. A particle 0.25 in front of the surface gets 0.25 / 0.5 =
// half its alpha; at or behind the surface it gets none, and from 0.5 onwards it keeps all of it.
constexpr float kSoftness = 0.5f;

// The camera's image drawn again over the whole frame: one triangle that covers the screen.
const char* kImageVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A Gaussian of 5 x 5 taps whose outer taps lie uRadius pixels out.
const char* kBlurFs = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uSrc;
uniform vec2 uTexel;
uniform float uRadius;
void main() {
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
            float w = exp(-float(x * x + y * y) / 4.5);
            sum += w * texture(uSrc, vUv + vec2(x, y) * 0.5 * uRadius * uTexel);
            weights += w;
        }
    oColor = sum / weights;
}
)";

// Returns the shader name even when compilation fails; failure is reported only through error,
// which is left untouched on success. A later failure replaces an earlier text, so a caller should
// test whether error is empty rather than expect every log in it.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
    }
    return s;
}

// Compiles both stages and links them. As with Compile, the name is returned in any case and a
// non-empty error is the sign of failure, which lets Init build several programs with one string
// and check it once.
GLuint Program(const char* vs, const char* fs, std::string& error) {
    GLuint p = glCreateProgram();
    GLuint a = Compile(GL_VERTEX_SHADER, vs, error), b = Compile(GL_FRAGMENT_SHADER, fs, error);
    glAttachShader(p, a);
    glAttachShader(p, b);
    glLinkProgram(p);
    // Shaders that are still attached are only marked for deletion here and go when the program
    // does, so no one has to keep their names.
    glDeleteShader(a);
    glDeleteShader(b);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) error += " link failed";
    return p;
}

// The uploaded copy of one mesh. A vao of 0 means nothing was created yet; a count of 0 means
// there is nothing to draw, either because the mesh is empty or because Upload rejected its
// indices.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    std::uint64_t version = 0;
};

// The uploaded copy of one font, texture or sprite. An id of 0 means not created yet. The version
// starts at 0, so a font or texture has to report a different version before its pixels are
// uploaded.
struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    bool alpha = false;
};

// Translates an SDL key to the engine's code, or None for a key it does not know. The first group
// is cast unchanged, so KeyCode has to keep the same numbers as SDL for letters, digits and those
// control keys.
KeyCode MapKey(SDL_Keycode k) {
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_BACKSPACE ||
        k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_SPACE || k == SDLK_DELETE)
        return static_cast<KeyCode>(k);
    // SDL numbers keypad 1 to 9 consecutively but puts 0 after 9, hence the separate case for 0
    // below. Keypad 3 becomes Keypad1 + 2, which requires the KeyCode values to be consecutive
    // too.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + static_cast<int>(k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // The function keys F1 to F12 are consecutive in SDL, and the offset is only right while
    // KeyCode keeps them consecutive as well.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

// The window, the context and the GL names that outlive a single call. The helpers here assume
// that the context is current, and several also rely on the program or the active texture unit
// their caller has set.
struct GlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    // Size in pixels of the offscreen frame, not necessarily of the window; Present scales between
    // the two.
    int width = 0, height = 0;
    // Frames are drawn into these renderbuffers rather than the window, so ReadPixels can still
    // fetch the image after a swap. Renderbuffers cannot be sampled, which is why the image
    // effects and soft particles work from texture copies.
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    // The copy of the depth a camera with a depth texture drew, made on first use.
    GLuint depthFbo = 0, depthTex = 0;
    int depthW = 0, depthH = 0;
    GLuint uiProgram = 0, meshProgram = 0, particleProgram = 0, blurProgram = 0;
    // The source image of the image effects: a copy of the frame so far, made on first use.
    GLuint imageFbo = 0, imageTex = 0, imageVao = 0;
    int imageW = 0, imageH = 0;
    GLuint uiVao = 0, uiVbo = 0, particleVao = 0, particleVbo = 0;
    // A single opaque white texel used where there is no image: multiplying by it changes nothing,
    // so the shaders need no separate path for a missing texture.
    GLuint white = 0;
    GLuint repeatSampler = 0, repeatPointSampler = 0;
    // Keyed by instance id: an address may be reused by a later asset, an id is not.
    std::map<std::uint64_t, GpuMesh> meshes;
    // Fonts, textures and sprites share this map. An entry for a sprite that could not be decoded
    // holds the name of the white texture, so that name can appear more than once.
    std::map<std::uint64_t, GpuTexture> textures;
    // Set once Draw has completed; until then ReadPixels refuses, as the frame has no defined
    // contents.
    bool drawn = false;

    // Makes the offscreen frame w by h, creating the names on the first call and only replacing
    // the storage later. New storage has undefined contents, which Draw covers by clearing. When
    // the size is unchanged it returns without binding anything, so callers must bind fbo
    // themselves.
    void Target(int w, int h) {
        if (w == width && h == height && fbo != 0) return;
        width = w, height = h;
        if (fbo == 0) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
            glGenRenderbuffers(1, &depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    }

    // Draws the frame so far again through each image effect's material, each from a copy of the
    // image the one before left.
    void ImageEffects(const CameraPass& p) {
        if (imageFbo == 0) {
            glGenFramebuffers(1, &imageFbo);
            glGenTextures(1, &imageTex);
            glGenVertexArrays(1, &imageVao);
        }
        // The texture has to match the frame exactly, because the copy below is made pixel for
        // pixel and the shader's texel size is derived from the frame's size.
        if (imageW != width || imageH != height) {
            imageW = width, imageH = height;
            glBindTexture(GL_TEXTURE_2D, imageTex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, imageFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, imageTex, 0);
        }
        // The triangle must replace each pixel of the frame, so neither old depth nor blending may
        // interfere, and the depth buffer is left as it was.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const Material* effect : p.imageEffects) {
            // Only the blur has a program here; an effect with another shader is skipped and
            // leaves the image as it is.
            if (effect->shader() != kSimpleBlurShader) continue;
            // The effect reads the copy while writing the frame, since a target cannot be sampled
            // while it is being drawn to. The copy is repeated for each effect, so two blurs in a
            // row add up.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, imageFbo);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glUseProgram(blurProgram);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, imageTex);
            // Sampler 0 hands control back to the texture's own settings, so taps beyond the
            // border repeat the edge pixel instead of wrapping to the other side.
            glBindSampler(0, 0);
            glUniform1i(glGetUniformLocation(blurProgram, "uSrc"), 0);
            // One pixel in texture coordinates. With a width of 800 and a radius of 2, the
            // outermost tap lies 2 * 0.5 * 2 / 800 = 2 / 800 away, which is two pixels.
            glUniform2f(glGetUniformLocation(blurProgram, "uTexel"), 1.0f / static_cast<float>(width),
                        1.0f / static_cast<float>(height));
            // A negative radius counts as 0, where all taps hit the same point and the image stays
            // unchanged.
            glUniform1f(glGetUniformLocation(blurProgram, "uRadius"),
                        std::max(0.0f, effect->GetFloat("_BlurRadius")));
            // The vertex shader derives its corners from gl_VertexID and reads no attributes, but
            // a core profile still demands a bound vertex array to draw.
            glBindVertexArray(imageVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glEnable(GL_DEPTH_TEST);
        // glClear obeys the depth mask: left off, the depth clear of the next pass or frame would
        // have no effect.
        glDepthMask(GL_TRUE);
    }

    // Copies the depth drawn so far into the depth texture (bound to unit 3), then draws on.
    void CopyDepth() {
        if (depthFbo == 0) {
            glGenFramebuffers(1, &depthFbo);
            glGenTextures(1, &depthTex);
        }
        if (depthW != width || depthH != height) {
            depthW = width, depthH = height;
            glBindTexture(GL_TEXTURE_2D, depthTex);
            // The format of the frame's own depth: a depth blit copies only between equal formats.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                         GL_UNSIGNED_INT_24_8, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, depthFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex, 0);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        // Unit 3 lies beyond units 0 to 2, which DrawMesh rebinds, so the copy stays bound until
        // the particles are drawn. Unit 0 is made active again for the code that follows.
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, depthTex);
        glActiveTexture(GL_TEXTURE0);
    }

    // Returns the GL texture for an asset, uploading it first when needed, and white for null or
    // an unsupported type. alpha is set to true for fonts only. An upload binds to whichever unit
    // is active, so select the unit before calling. Not every path binds the result, so the caller
    // has to bind the returned name itself.
    GLuint Texture(const Object* o, bool& alpha) {
        alpha = false;
        if (o == nullptr) return white;
        if (const auto* f = dynamic_cast<const Font*>(o)) {
            alpha = true;
            GpuTexture& t = textures[o->GetInstanceID()];
            if (t.id == 0) glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            if (t.version != f->atlasVersion()) {
                // Rows are tightly packed bytes. With the default alignment of 4, a one-channel
                // row of 5 pixels would be read as 8 bytes and the image would shear.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f->atlasSize(), f->atlasSize(), 0, GL_RED,
                             GL_UNSIGNED_BYTE, f->atlasPixels().data());
                // The default minifying filter expects mipmaps. Only level 0 is uploaded, so
                // without this setting the texture would be incomplete and could not be sampled
                // properly.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                t.version = f->atlasVersion();
            }
            return t.id;
        }
        if (const auto* t2 = dynamic_cast<const Texture2D*>(o)) {
            GpuTexture& t = textures[o->GetInstanceID()];
            if (t.id == 0) glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            // Filter and wrap mode are applied together with the pixels, so a change to either
            // reaches GL only when the version changes too.
            if (t.version != t2->version()) {
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, t2->pixels().data());
                const GLint filter = t2->filterPoint ? GL_NEAREST : GL_LINEAR;
                const GLint wrap = t2->wrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
                t.version = t2->version();
            }
            return t.id;
        }
        if (const auto* s = dynamic_cast<const Sprite*>(o)) {
            GpuTexture& t = textures[o->GetInstanceID()];
            // A sprite is decoded once and has no version check: later changes to its image data
            // would not show under the same instance id.
            if (t.id != 0) return t.id;
            int w = 0, h = 0, n = 0;
            // PNG rows run from the top, while GL takes the first row as the bottom one.
            stbi_set_flip_vertically_on_load(1);
            unsigned char* px =
                stbi_load_from_memory(s->png().data(), static_cast<int>(s->png().size()), &w, &h, &n, 4);
            if (px == nullptr) {
                Debug::LogError("GlBackend: cannot decode sprite \"" + s->name() + "\"");
                // Remembering white as the result means the error is logged and the decoding tried
                // only once for this sprite. The destructor has to skip this shared name.
                t.id = white;
                return white;
            }
            glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            stbi_image_free(px);
            return t.id;
        }
        return white;
    }

    // Returns the cached buffers for a mesh, filling them again when its version has changed. The
    // map keeps its nodes in place, so the reference stays valid while other meshes are added.
    GpuMesh& Upload(const Mesh* m) {
        GpuMesh& g = meshes[m->GetInstanceID()];
        if (g.vao != 0 && g.version == m->version()) return g;
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        // The version is recorded before the check, so a rejected mesh logs once per version
        // rather than on each draw. The count stays 0 until the upload is complete, which is what
        // makes DrawMesh skip it.
        g.version = m->version();
        g.count = 0;
        // An index past the vertices would read outside the buffer: such a mesh is not drawn.
        for (std::uint32_t i : m->triangles)
            if (i >= m->vertices.size()) {
                Debug::LogError("GlBackend: mesh \"" + m->name() + "\" has an index past its vertices");
                return g;
            }
        std::vector<float> data;
        // Ten floats per vertex: position 3, normal 3, uv 2, uv2 2.
        data.reserve(m->vertices.size() * 10);
        for (std::size_t i = 0; i < m->vertices.size(); ++i) {
            const Vector3 p = m->vertices[i];
            // Optional arrays may be shorter than the vertices. A missing normal points up, a
            // missing uv is the origin, and a missing uv2 takes the value of uv.
            const Vector3 n = i < m->normals.size() ? m->normals[i] : Vector3{0, 1, 0};
            const Vector2 uv = i < m->uv.size() ? m->uv[i] : Vector2{0, 0};
            const Vector2 uv2 = i < m->uv2.size() ? m->uv2[i] : uv;
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, uv2.x, uv2.y});
        }
        // The vertex array must be bound first, because it records the index buffer and attribute
        // bindings made below; DrawMesh later binds nothing but the array.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->triangles.size() * sizeof(std::uint32_t)),
                     m->triangles.data(), GL_STATIC_DRAW);
        const GLsizei stride = 10 * sizeof(float);
        const int sizes[4] = {3, 3, 2, 2};
        std::size_t offset = 0;
        // The offsets come out as 0, 12, 24 and 32 bytes within a stride of 40, for shader
        // locations 0 to 3.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<std::size_t>(sizes[a]) * sizeof(float);
        }
        g.count = static_cast<GLsizei>(m->triangles.size());
        return g;
    }

    // Draws one sub-mesh with the state its caller has set: meshProgram must be in use, with uEye
    // filled in, and depth and blending chosen. Draws without a mesh or material are skipped
    // quietly.
    void DrawMesh(const MeshDraw& d, const glm::mat4& vp) {
        if (d.mesh == nullptr || d.material == nullptr) return;
        const GpuMesh& g = Upload(d.mesh);
        const Mesh::SubMesh sub = d.mesh->GetSubMesh(d.subMesh);
        // The range must lie inside the index list, or GL would read past the buffer. With 9
        // indices, a range starting at 6 with 6 entries ends at 12 and is skipped.
        if (g.count == 0 || sub.count == 0 ||
            static_cast<std::size_t>(sub.first) + sub.count > d.mesh->triangles.size())
            return;
        const GLuint p = meshProgram;
        const Material& mat = *d.material;
        const glm::mat4 mvp = vp * d.model;
        glUniformMatrix4fv(glGetUniformLocation(p, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(glGetUniformLocation(p, "uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        const MaterialLook& look = d.look;
        glUniform4fv(glGetUniformLocation(p, "uColor"), 1, glm::value_ptr(look.color));
        glUniform1i(glGetUniformLocation(p, "uLit"), look.lit ? 1 : 0);
        glUniform3fv(glGetUniformLocation(p, "uTowardsLight"), 1, glm::value_ptr(d.towardsLight));
        glUniform3fv(glGetUniformLocation(p, "uLightColor"), 1, glm::value_ptr(d.lightColor));
        glUniform3fv(glGetUniformLocation(p, "uAmbient"), 1, glm::value_ptr(d.ambient));
        glUniform3fv(glGetUniformLocation(p, "uEmission"), 1, glm::value_ptr(look.emission));
        glUniform3fv(glGetUniformLocation(p, "uRim"), 1, glm::value_ptr(look.rim));
        glUniform1f(glGetUniformLocation(p, "uCutoff"), look.cutoff);
        glUniform4fv(glGetUniformLocation(p, "uLightmapST"), 1, glm::value_ptr(d.lightmapScaleOffset));
        // Tiled main textures repeat through a sampler of their own; the
        // texture's own clamping stays for the interface that shares it.
        const bool tiled = mat.vectors().find("_MainTex_ST") != mat.vectors().end();
        const Vector4 st = tiled ? mat.GetVector("_MainTex_ST") : Vector4{1, 1, 0, 0};
        glUniform4f(glGetUniformLocation(p, "uMainST"), st.x, st.y, st.z, st.w);
        const auto* t2 = dynamic_cast<const Texture2D*>(mat.mainTexture());
        // A bound sampler overrides the filter and wrap settings stored in the texture; 0 lets
        // those apply again. Point filtering is kept for a Texture2D that asks for it, and
        // anything else tiled is sampled linearly.
        glBindSampler(0, !tiled ? 0 : t2 != nullptr && t2->filterPoint ? repeatPointSampler : repeatSampler);
        // Needed only to satisfy Texture; the mesh shader has no variant for one-channel images.
        bool alpha = false;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(mat.mainTexture(), alpha));
        glActiveTexture(GL_TEXTURE1);
        // Without a lightmap this binds white and the flag below sends the shader to the
        // directional light and ambient instead.
        glBindTexture(GL_TEXTURE_2D, Texture(d.lightmap, alpha));
        glUniform1i(glGetUniformLocation(p, "uUseLightmap"), d.lightmap != nullptr ? 1 : 0);
        glActiveTexture(GL_TEXTURE2);
        // With no emission map the white texel leaves the material's emission colour at full
        // strength.
        glBindTexture(GL_TEXTURE_2D, Texture(mat.GetTexture("_EmissionMap"), alpha));
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(g.vao);
        // With an index buffer bound, the pointer argument is a byte offset: a sub-mesh starting
        // at index 6 begins at 6 * 4 = 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(sub.first) * sizeof(std::uint32_t)));
        // The sampler belongs to the unit, not the texture, so left bound it would also make
        // particles and interface images on unit 0 repeat.
        if (tiled) glBindSampler(0, 0);
    }

    // Alpha has factors of its own so that the frame keeps a sensible one. Additive drawing leaves
    // it untouched; normal blending of 0.5 over 1.0 gives 0.5 + 1.0 * (1 - 0.5) = 1.0, so an
    // opaque frame stays opaque.
    static void BlendFor(const MaterialLook& look) {
        glEnable(GL_BLEND);
        if (look.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

// Copes with an Init that stopped halfway by checking what exists. GL names are deleted while the
// context still lives, then come the context, the window and finally SDL's video part. Names not
// deleted one by one here, such as the programs, go with the context.
GlBackend::~GlBackend() {
    if (impl_->context) {
        for (auto& [m, g] : impl_->meshes) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
        // Sprites that failed to decode share the white texture, which would otherwise be deleted
        // through several entries.
        for (auto& [o, t] : impl_->textures)
            if (t.id != impl_->white) glDeleteTextures(1, &t.id);
        if (impl_->depthFbo != 0) {
            glDeleteFramebuffers(1, &impl_->depthFbo);
            glDeleteTextures(1, &impl_->depthTex);
        }
        if (impl_->imageFbo != 0) {
            glDeleteFramebuffers(1, &impl_->imageFbo);
            glDeleteTextures(1, &impl_->imageTex);
            glDeleteVertexArrays(1, &impl_->imageVao);
        }
        for (GLuint s : {impl_->repeatSampler, impl_->repeatPointSampler})
            if (s != 0) glDeleteSamplers(1, &s);
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The width of the offscreen frame, which Draw may have set to something other than the window's;
// 0 until Init has made the frame.
int GlBackend::width() const {
    return impl_->width;
}
int GlBackend::height() const {
    return impl_->height;
}

namespace {

// Xlib answers a lost display with exit(): the static singletons' destructors then tear down scene
// objects in the middle of a frame, and the client dies of it. A window whose display went away is
// gone for good: stop at once, as a kill would (the log and the replay are written as they go).
int DisplayLost(void*) {
    // Written straight to the descriptor, because _Exit may leave buffered stdio output unwritten.
    // The length leaves out the closing zero byte.
    static const char kLine[] = "naval: the display went away; the client stops\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    std::_Exit(1);
}

// Installs DisplayLost as Xlib's handler for a broken connection. It must run after SDL's video
// part has started, since the driver name is null before that; on drivers other than X11 it does
// nothing.
void StopWhenTheDisplayGoes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // SDL loads Xlib itself; this only finds it, and only when it is there.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    // The display argument is declared as a plain pointer, which spares this code the Xlib
    // headers. Closing the handle afterwards only drops the reference taken here; SDL still holds
    // the library.
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(&DisplayLost);
    dlclose(x11);
}

}  // namespace

// Sets up SDL, window, context, programs and buffers in that order, as each needs the one before.
// On failure it returns false with the reason in error_, and the destructor cleans up whatever was
// made.
bool GlBackend::Init(int width, int height, const std::string& title) {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return false;
    }
    m.sdlStarted = true;
    // These attributes take effect only when set before the window and the context are created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                height, flags);
    if (m.window == nullptr) {
        error_ = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Done before the context is created, so that a display lost from here on already ends in
    // DisplayLost.
    StopWhenTheDisplayGoes();
    m.context = SDL_GL_CreateContext(m.window);
    if (m.context == nullptr) {
        error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    // Swaps do not wait for the screen's refresh, so Present does not pace the frame loop.
    SDL_GL_SetSwapInterval(0);
    std::string err;
    m.uiProgram = Program(kUiVs, kUiFs, err);
    m.meshProgram = Program(kMeshVs, kMeshFs, err);
    m.particleProgram = Program(kParticleVs, kParticleFs, err);
    m.blurProgram = Program(kImageVs, kBlurFs, err);
    // One check covers the four programs, since each appends to or replaces the same string only
    // when it fails.
    if (!err.empty()) {
        error_ = err;
        return false;
    }
    // Sampler units are stored in the program, so setting them once is enough. They must match the
    // units on which DrawMesh binds the main texture, the lightmap and the emission map.
    glUseProgram(m.meshProgram);
    glUniform1i(glGetUniformLocation(m.meshProgram, "uTex"), 0);
    glUniform1i(glGetUniformLocation(m.meshProgram, "uLightmap"), 1);
    glUniform1i(glGetUniformLocation(m.meshProgram, "uEmissionTex"), 2);
    for (GLuint* sampler : {&m.repeatSampler, &m.repeatPointSampler}) {
        const GLint filter = sampler == &m.repeatSampler ? GL_LINEAR : GL_NEAREST;
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
    }
    // Vertex layout shared by the UI (x, y, u, v, rgba) and particles (x, y, z, u, v, rgba).
    glGenVertexArrays(1, &m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    const GLsizei uiStride = sizeof(UiVertexOut);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertexOut, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertexOut, color)));
    glGenVertexArrays(1, &m.particleVao);
    glGenBuffers(1, &m.particleVbo);
    glBindVertexArray(m.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    // Nine floats per vertex: position at byte 0, uv at 12, colour at 20. Draw must write them in
    // this same order.
    const GLsizei pStride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pStride, reinterpret_cast<void*>(5 * sizeof(float)));
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // On a high-density display the drawable can have more pixels than the size asked for, so the
    // frame and Screen follow the drawable.
    int dw = width, dh = height;
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    m.Target(dw, dh);
    Screen::SetResolution(dw, dh);
    // Turns on the text events that PumpEvents passes to Input::AddText; key events alone carry no
    // typed characters.
    SDL_StartTextInput();
    return true;
}

// Renders one whole frame offscreen; nothing shows until Present. Within a pass the order is
// opaque meshes, depth copy, transparent meshes, particles, overlays, image effects. Lists are
// drawn in the order given, so any sorting from back to front has to be done before the call.
void GlBackend::Draw(const FrameDraws& f) {
    Impl& m = *impl_;
    if (m.context == nullptr) return;
    Count(f);
    // A size of 0 or less keeps the current frame size; a positive one resizes the offscreen frame
    // and leaves the window alone.
    const int w = f.width > 0 ? f.width : m.width, h = f.height > 0 ? f.height : m.height;
    m.Target(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glViewport(0, 0, w, h);
    // An enabled scissor would limit the clear below to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    // Later passes draw over earlier ones, and each one clears colour or depth only if it asks to,
    // so a second camera can add to the first one's image.
    for (const CameraPass& p : f.passes) {
        GLbitfield clear = 0;
        if (p.clearColor) {
            glClearColor(p.background.r, p.background.g, p.background.b, p.background.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (p.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
        if (clear) glClear(clear);
        const glm::mat4 vp = p.projection * p.view;
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glUseProgram(m.meshProgram);
        // The eye is the same for the whole pass, so it is set once here and DrawMesh relies on
        // it.
        glUniform3fv(glGetUniformLocation(m.meshProgram, "uEye"), 1, glm::value_ptr(p.eye));
        for (const MeshDraw& d : p.meshes) m.DrawMesh(d, vp);
        if (p.depthTexture) m.CopyDepth();
        // Blended surfaces test depth but leave it for what lies behind them.
        glDepthMask(GL_FALSE);
        for (const MeshDraw& d : p.transparent) {
            Impl::BlendFor(d.look);
            if (d.look.fade) {
                // Depth first, then colour where it is nearest.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glDepthMask(GL_TRUE);
                m.DrawMesh(d, vp);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // The second drawing produces the same depths as the first, and GL_LESS would
                // reject every one of them. Allowing equality colours just the nearest layer, so
                // the inner faces of a fading object do not show through.
                glDepthFunc(GL_LEQUAL);
                m.DrawMesh(d, vp);
                glDepthFunc(GL_LESS);
                glDepthMask(GL_FALSE);
            } else {
                m.DrawMesh(d, vp);
            }
        }
        if (!p.particles.empty()) {
            // The rows of the view matrix's rotation are the camera's axes in world space. glm
            // indexes by column first, so row 0 is read as [0][0], [1][0], [2][0]. Quads spanned
            // by these axes face the camera.
            const glm::vec3 right(p.view[0][0], p.view[1][0], p.view[2][0]);
            const glm::vec3 up(p.view[0][1], p.view[1][1], p.view[2][1]);
            std::vector<float> data;
            data.reserve(p.particles.size() * 6 * 9);
            for (const ParticleQuad& q : p.particles) {
                const glm::vec3 c(q.center.x, q.center.y, q.center.z);
                const float s = q.size * 0.5f;
                const glm::vec3 corners[4] = {c - right * s - up * s, c - right * s + up * s,
                                              c + right * s + up * s, c + right * s - up * s};
                const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                // Two triangles, 0-1-2 and 2-3-0, written out as six vertices since particles use
                // no index buffer.
                for (int i : {0, 1, 2, 2, 3, 0})
                    data.insert(data.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i][0], uvs[i][1],
                                             q.color.r, q.color.g, q.color.b, q.color.a});
            }
            glEnable(GL_BLEND);
            glUseProgram(m.particleProgram);
            glUniformMatrix4fv(glGetUniformLocation(m.particleProgram, "uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(vp));
            glUniform1i(glGetUniformLocation(m.particleProgram, "uTex"), 0);
            glUniform1i(glGetUniformLocation(m.particleProgram, "uDepth"), 3);
            // The depth copy on unit 3 is only fresh for a pass that asked for it, so fading is
            // switched off for the others.
            glUniform1i(glGetUniformLocation(m.particleProgram, "uSoft"), p.depthTexture ? 1 : 0);
            glUniform2f(glGetUniformLocation(m.particleProgram, "uScreen"), static_cast<float>(w),
                        static_cast<float>(h));
            glUniform2f(glGetUniformLocation(m.particleProgram, "uClip"), p.nearClip, p.farClip);
            glUniform1f(glGetUniformLocation(m.particleProgram, "uSoftness"), kSoftness);
            glBindVertexArray(m.particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                         GL_STREAM_DRAW);
            // Runs of quads that share a texture and a blend.
            std::size_t first = 0;
            // Only neighbours are merged, because blending depends on the order. Textures A, A, B,
            // A give three draws: vertices 0 to 11, 12 to 17 and 18 to 23.
            while (first < p.particles.size()) {
                std::size_t last = first + 1;
                while (last < p.particles.size() && p.particles[last].texture == p.particles[first].texture &&
                       p.particles[last].additive == p.particles[first].additive)
                    ++last;
                const ParticleQuad& q = p.particles[first];
                if (q.additive)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                bool alpha = false;
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, m.Texture(q.texture, alpha));
                // Without a texture the shader draws a round dot with a soft edge, so the white
                // texel bound above is not used for it.
                glUniform1i(glGetUniformLocation(m.particleProgram, "uHasTex"), q.texture != nullptr ? 1 : 0);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6),
                             static_cast<GLsizei>((last - first) * 6));
                first = last;
            }
        }
        if (!p.overlays.empty()) {
            glDisable(GL_DEPTH_TEST);
            // The particles may have left another program in use, and DrawMesh sets its uniforms
            // on the current one. With the depth test off, overlays show through whatever stands
            // before them.
            glUseProgram(m.meshProgram);
            for (const MeshDraw& d : p.overlays) {
                Impl::BlendFor(d.look);
                m.DrawMesh(d, vp);
            }
            glEnable(GL_DEPTH_TEST);
        }
        // Needed before the next pass or frame can clear depth, since the mask has been off since
        // the transparent meshes.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (!p.imageEffects.empty()) m.ImageEffects(p);
    }

    if (!f.uiBatches.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m.uiProgram);
        glUniform2f(glGetUniformLocation(m.uiProgram, "uScreen"), static_cast<float>(w),
                    static_cast<float>(h));
        glUniform1i(glGetUniformLocation(m.uiProgram, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(m.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.uiVertices.size() * sizeof(UiVertexOut)),
                     f.uiVertices.data(), GL_STREAM_DRAW);
        // Batches share one vertex buffer and are drawn in order, later ones on top. Texture is
        // called with unit 0 active, so uploads land on the unit the shader reads.
        for (const UiBatch& b : f.uiBatches) {
            bool alpha = false;
            const GLuint tex = m.Texture(b.texture, alpha);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(glGetUniformLocation(m.uiProgram, "uAlphaTex"), alpha ? 1 : 0);
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The scissor counts from the bottom left, like the interface coordinates. The
                // origin is cut to whole pixels and the size rounded: a width of 99.6 becomes 100.
                glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                          static_cast<GLsizei>(b.clip.width + 0.5f),
                          static_cast<GLsizei>(b.clip.height + 0.5f));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
        // Left on, the last clip rectangle would also restrict the copy to the window in Present.
        glDisable(GL_SCISSOR_TEST);
    }
    // Waits until the GPU has finished, so the time spent in Draw includes the rendering itself.
    glFinish();
    m.drawn = true;
}

// Shows the last drawn frame, stretched to the window's drawable when the sizes differ. It leaves
// the window as the draw target, which is why Draw binds the offscreen frame anew each time.
void GlBackend::Present() {
    Impl& m = *impl_;
    if (m.context == nullptr) return;
    int dw = m.width, dh = m.height;
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(m.window);
}

// Returns the last frame as tightly packed RGBA, four bytes per pixel, top row first. If nothing
// has been drawn it returns false and leaves the arguments alone.
bool GlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (m.context == nullptr || !m.drawn) {
        error_ = "nothing drawn yet";
        return false;
    }
    width = m.width;
    height = m.height;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2 and output row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - y)),
            stride, rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
    return true;
}

// Hands all waiting window events to Input and returns false once the user has asked to quit; the
// rest of the queue is still processed. Input::BeginFrame comes first, so the events that follow
// count towards the new frame.
bool GlBackend::PumpEvents() {
    Impl& m = *impl_;
    Input::BeginFrame();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Keys that MapKey does not know arrive as KeyCode::None. Held keys repeat their
                // down event, so Input may be told several times that a key is down.
                Input::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                Input::AddText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL counts y from the top and the interface from the bottom: in a frame 600
                // high, an event at y = 100 becomes 500.
                Input::SetMousePosition(
                    {static_cast<float>(e.motion.x), static_cast<float>(m.height - e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0, right is 1, and any other button, including the middle one and extra
                // side buttons, counts as 2.
                const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                              : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                    : 2;
                // The position is updated before the button, so a click is never paired with where
                // the pointer was earlier.
                Input::SetMousePosition(
                    {static_cast<float>(e.button.x), static_cast<float>(m.height - e.button.y)});
                Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::AddScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_WINDOWEVENT:
                // Resizing the frame and Screen together keeps the layout, the mouse flip above
                // and the next default-sized Draw on the same height.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
                    m.Target(dw, dh);
                    Screen::SetResolution(dw, dh);
                }
                break;
            default:
                break;
        }
    }
    return running;
}

}  // namespace naval
