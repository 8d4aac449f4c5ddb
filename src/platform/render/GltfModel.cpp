/*
 * Turns the bytes of a binary glTF file into a detached tree of game objects and can switch such a
 * tree to one of its material variants. Load fills a tinygltf::Model, either by a full parse or,
 * for nodes alone, through ReadNodes, and a Reader then walks it from the scene's roots. Meshes,
 * materials and images are made on first use, cached by their index in the file and owned by one
 * Resources object, which ends up in the GltfModel component on the root. Clips are read last,
 * because their paths depend on the finished tree. The first failure unwinds as null or false, and
 * Load logs it.
 */
#include "platform/render/GltfModel.h"

#include <stb_image.h>
#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <set>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// Bounds that keep a hostile file from asking for absurd memory or recursion.
constexpr std::size_t kMaxElements = 1u << 22;
// BuildNode counts roots as depth 0, so 64 levels below a root pass and the 65th fails. SkipValue
// derives its own limit from this one: 4 * 64 = 256 open brackets.
constexpr int kMaxDepth = 64;
// 8192 pixels; a side of exactly that length is still accepted.
constexpr int kMaxImageSide = 1 << 13;

// Whether `offset` and `length` lie within `size`, without overflow.
bool Fits(std::size_t offset, std::size_t length, std::size_t size) {
    // The subtraction runs only once offset <= size holds, so it cannot wrap, whereas offset +
    // length could. With size 100 and offset 90, a length of 10 passes and 11 fails.
    return offset <= size && length <= size - offset;
}

// Whether a buffer view lies within its buffer; `why` says how it does not.
bool ViewFits(const tinygltf::Model& m, int view, std::string& why) {
    if (view < 0 || static_cast<std::size_t>(view) >= m.bufferViews.size()) {
        why = "buffer view " + std::to_string(view) + " does not exist";
        return false;
    }
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(view)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m.buffers.size()) {
        why = "buffer view " + std::to_string(view) + " has no buffer";
        return false;
    }
    // Measured from the bytes actually loaded, not from a length the JSON states.
    const std::size_t size = m.buffers[static_cast<std::size_t>(v.buffer)].data.size();
    if (!Fits(v.byteOffset, v.byteLength, size)) {
        why = "buffer view " + std::to_string(view) + " (" + std::to_string(v.byteLength) + " bytes at " +
              std::to_string(v.byteOffset) + ") reaches past its buffer of " + std::to_string(size) +
              " bytes";
        return false;
    }
    return true;
}

// Keeps the encoded image (PNG or JPEG) as it is: the backend decodes it when
// it draws, like any other sprite. Only the header is read here. tinygltf
// hands over an image's buffer view without checking it against its buffer,
// so the view is checked here (`user` is the model being read) before a byte
// of it is touched.
bool KeepEncodedImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                      const unsigned char* bytes, int size, void* user) {
    std::string why;
    // An image that does not come from a buffer view has a negative index here and goes straight
    // to the header check.
    if (image->bufferView >= 0 &&
        !ViewFits(*static_cast<const tinygltf::Model*>(user), image->bufferView, why)) {
        if (err) *err += "image " + std::to_string(index) + ": " + why + ". ";
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The null and size tests come first, so stb_image is called only with bytes to read. The
    // sides are bounded here because the later steps take them over as they are.
    if (bytes == nullptr || size <= 0 || !stbi_info_from_memory(bytes, size, &w, &h, &n) || w <= 0 ||
        h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        if (err) *err += "image " + std::to_string(index) + " is not a readable PNG or JPEG. ";
        return false;
    }
    image->width = w;
    image->height = h;
    // Components and bits describe the picture once decoded, while `image` holds the encoded
    // bytes. The length of that vector therefore has nothing to do with width * height *
    // component. as_is tells tinygltf that the bytes were left undecoded.
    image->component = 4;
    image->bits = 8;
    image->as_is = true;
    image->image.assign(bytes, bytes + size);
    return true;
}

// Every buffer view within its buffer and every accessor within its view, so
// that no part of a model, used or not, names bytes the file does not hold.
bool LayoutFits(const tinygltf::Model& m, std::string& why) {
    // The views come first: the accessor checks below measure against v.byteLength, which means
    // something only once the view is known to lie in its buffer.
    for (std::size_t i = 0; i < m.bufferViews.size(); ++i)
        if (!ViewFits(m, static_cast<int>(i), why)) return false;
    for (std::size_t i = 0; i < m.accessors.size(); ++i) {
        const tinygltf::Accessor& a = m.accessors[i];
        if (a.bufferView < 0) continue;  // all zeros, no bytes of its own
        const std::string what = "accessor " + std::to_string(i);
        if (static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) {
            why = what + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist";
            return false;
        }
        // tinygltf's own size functions also know the matrix types, so a matrix accessor passes
        // here even though ComponentsOf gives 0 for it and AccessorSpan would refuse to read it.
        const int comps = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int bytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (comps <= 0 || bytes <= 0) {
            why = what + " has an unknown type";
            return false;
        }
        // An empty accessor touches no bytes, and count - 1 below would wrap around for it.
        if (a.count == 0) continue;
        const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const auto elem = static_cast<std::size_t>(comps) * static_cast<std::size_t>(bytes);
        // A stride of 0 means tightly packed elements. Three elements of 12 bytes at offset 0 in a
        // view of 36: (36 - 0 - 12) / 12 = 2, and count - 1 = 2 fits. With 35 bytes the quotient
        // is 1 and the check fails. Dividing avoids the overflow that stride * (count - 1) could
        // have, and stride >= elem is tested first, so the divisor is not 0.
        const std::size_t stride = v.byteStride != 0 ? v.byteStride : elem;
        // The last element ends at byteOffset + stride * (count - 1) + elem.
        const bool fits = stride >= elem && Fits(a.byteOffset, elem, v.byteLength) &&
                          (a.count - 1) <= (v.byteLength - a.byteOffset - elem) / stride;
        if (!fits) {
            why = what + " (" + std::to_string(a.count) + " elements at " + std::to_string(a.byteOffset) +
                  ") reaches past buffer view " + std::to_string(a.bufferView) + " of " +
                  std::to_string(v.byteLength) + " bytes";
            return false;
        }
    }
    return true;
}

// Builds one object tree from one parsed model and is used once: call Build, then error() if it
// gave null, or TakeResources() if it gave a tree. The tree points into the resources with raw
// pointers, so whoever takes them must keep them as long as the tree is used.
class Reader {
  public:
    Reader(const tinygltf::Model& m, std::string name, std::string_view origin)
        : m_(m), name_(std::move(name)), origin_(origin) {}

    std::unique_ptr<GameObject> Build();

  private:
    // Keeps the first message only, since that one is closest to the cause; later failures while
    // unwinding do not replace it. It returns false so that a bool method can fail in one
    // statement.
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    bool ReadFloats(int accessor, int components, std::vector<float>& out, const char* what);
    bool ReadIndices(int accessor, std::vector<std::uint32_t>& out);
    std::unique_ptr<GameObject> BuildNode(int index, const std::string& name, const std::string& path,
                                          int depth);
    const Mesh* MeshAt(int index);
    Material* MaterialAt(int index);
    const Sprite* ImageOfTexture(int texture);
    bool ReadAnimations(Animation& anim);
    bool ReadVariants(const tinygltf::Primitive& p, const Mesh* mesh, int subMesh, const std::string& what);

    // Only referenced, so the model must outlive the reader. Spans and image bytes are read
    // straight from it.
    const tinygltf::Model& m_;
    // Used for the root and as the prefix of names for unnamed parts, such as "ship/Mesh2" for the
    // third mesh of a model called "ship".
    std::string name_;
    std::string_view origin_;
    std::string error_;
    // The vectors hold unique_ptrs, so the raw pointers in the caches below stay valid while the
    // vectors grow and when the whole object is handed over.
    std::unique_ptr<GltfModel::Resources> res_ = std::make_unique<GltfModel::Resources>();
    // These caches stay empty until the first lookup sizes them to the model's lists. A null entry
    // means "not made yet".
    std::vector<const Mesh*> meshes_;
    // For each mesh the materials in submesh order, null where the file leaves the choice to the
    // default material. Filled by MeshAt together with the mesh's subMeshes.
    std::vector<std::vector<const Material*>> meshMaterials_;
    std::vector<Material*> materials_;
    std::vector<const Sprite*> images_;
    std::vector<std::string> nodePaths_;  // "" for nodes outside the scene
    // Indices of the nodes BuildNode has entered. It stops cycles and shared children, and later
    // tells ReadAnimations which nodes belong to the tree.
    std::set<int> seen_;
    GameObject* player_ = nullptr;  // the node marked to hold the clips
    // Path of player_ below the root. It is empty both when no node is marked and when the root
    // itself is.
    std::string playerPath_;

  public:
    const std::string& error() const { return error_; }
    // Leaves res_ null, so nothing may be built with this reader afterwards.
    std::unique_ptr<GltfModel::Resources> TakeResources() { return std::move(res_); }
};

// Gives 0 for matrices and unknown types. The callers of AccessorSpan ask for 1 to 4 components,
// so 0 never matches and such accessors are refused.
int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

// Gives 0 for component types that cannot be read here, which AccessorSpan treats as a wrong type.
int BytesOf(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Reads one component at `p`, which must have BytesOf(componentType) bytes behind it. Normalized
// integers map to 0..1 or -1..1, others keep their number: an unsigned byte 51 becomes 0.2 when
// normalized and 51 otherwise.
float ToFloat(const unsigned char* p, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than cast, since a file may place the value at any byte offset.
            std::memcpy(&f, p, 4);
            // Infinities and NaN become 0, so that they do not spread into positions, bounds or
            // poses.
            return std::isfinite(f) ? f : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(p[0]);
            // The signed range has one more negative value than positive ones: -128 / 127 is about
            // -1.008, which is clamped to -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        default:
            return 0.0f;
    }
}

// The bytes of an accessor's elements after every bound is checked: the
// element i starts at base + i * stride and its size fits its view and buffer.
struct Span {
    // Points into the model's buffer and owns nothing, so it is good only while the model lives
    // unchanged.
    const unsigned char* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
};

// Fills `out` only on success; on failure `why` names the accessor or view at fault. It insists on
// exactly `wantComponents` components, and a successful span has at least one element.
bool AccessorSpan(const tinygltf::Model& m, int index, int wantComponents, Span& out, std::string& why) {
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) {
        why = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    const int comps = ComponentsOf(a.type);
    const int bytes = BytesOf(a.componentType);
    if (comps != wantComponents || bytes == 0) {
        why = "accessor " + std::to_string(index) + " has the wrong type";
        return false;
    }
    // A sparse accessor replaces some elements with values stored elsewhere, which a plain base
    // and stride cannot express.
    if (a.sparse.isSparse) {
        why = "accessor " + std::to_string(index) + " is sparse (not supported)";
        return false;
    }
    // Refusing 0 keeps count - 1 below from wrapping and lets callers use the first and last
    // element without asking. The upper bound also limits what the callers allocate.
    if (a.count == 0 || a.count > kMaxElements) {
        why = "accessor " + std::to_string(index) + " has " + std::to_string(a.count) + " elements";
        return false;
    }
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) {
        why = "accessor " + std::to_string(index) + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m.buffers.size()) {
        why = "buffer view " + std::to_string(a.bufferView) + " has no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
    const std::size_t elem = static_cast<std::size_t>(comps) * static_cast<std::size_t>(bytes);
    const std::size_t stride = v.byteStride != 0 ? v.byteStride : elem;
    // Together with the limit on the count this keeps stride * (count - 1) below 2^30, so the
    // product cannot overflow.
    if (stride > 256) {
        why = "buffer view " + std::to_string(a.bufferView) + " has a stride of " + std::to_string(stride);
        return false;
    }
    // The end of the last element within the view, which carries no padding after it: offset 4,
    // stride 16, 3 elements of 12 bytes give 4 + 32 + 12 = 48. A huge byteOffset could wrap this
    // sum, which is why the offset is also compared with the view by itself.
    const std::size_t need = a.byteOffset + stride * (a.count - 1) + elem;
    if (stride < elem || v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset ||
        a.byteOffset > v.byteLength || need > v.byteLength) {
        why = "accessor " + std::to_string(index) + " reaches past its buffer";
        return false;
    }
    out.base = data.data() + v.byteOffset + a.byteOffset;
    out.stride = stride;
    out.count = a.count;
    return true;
}

// Reads an accessor into a flat array: component c of element i lands at i * components + c,
// whatever the stride in the file. The component type may be a float or an 8 or 16-bit integer,
// which ToFloat converts.
bool Reader::ReadFloats(int accessor, int components, std::vector<float>& out, const char* what) {
    Span s;
    std::string why;
    if (!AccessorSpan(m_, accessor, components, s, why)) return Fail(std::string(what) + ": " + why);
    const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(accessor)];
    const int bytes = BytesOf(a.componentType);
    // AccessorSpan accepts this type because indices use it, but ToFloat has no case for it and
    // would give zeros.
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        return Fail(std::string(what) + ": 32-bit integer values are not a float attribute");
    out.resize(s.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < s.count; ++i)
        for (int c = 0; c < components; ++c)
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = ToFloat(
                s.base + i * s.stride + static_cast<std::size_t>(c * bytes), a.componentType, a.normalized);
    return true;
}

// Widens 8, 16 or 32-bit indices to 32 bits. Whether they stay within the vertices is checked by
// MeshAt, which knows how many there are.
bool Reader::ReadIndices(int accessor, std::vector<std::uint32_t>& out) {
    Span s;
    std::string why;
    if (!AccessorSpan(m_, accessor, 1, s, why)) return Fail("indices: " + why);
    const int type = m_.accessors[static_cast<std::size_t>(accessor)].componentType;
    // Signed and float types pass AccessorSpan but make no sense as indices, so they are turned
    // away here.
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        return Fail("indices: accessor " + std::to_string(accessor) + " is not unsigned integers");
    out.resize(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
        const unsigned char* p = s.base + i * s.stride;
        if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            out[i] = p[0];
        } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            out[i] = v;
        } else {
            std::memcpy(&out[i], p, 4);
        }
    }
    return true;
}

// Null has two meanings: a negative index says that the material has no such texture, while a bad
// reference also records an error. Callers that must tell them apart look at error_.
const Sprite* Reader::ImageOfTexture(int texture) {
    if (texture < 0) return nullptr;
    if (static_cast<std::size_t>(texture) >= m_.textures.size()) {
        Fail("texture " + std::to_string(texture) + " does not exist");
        return nullptr;
    }
    const int source = m_.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= m_.images.size()) {
        Fail("texture " + std::to_string(texture) + " has no image");
        return nullptr;
    }
    // The cache goes by image, not by texture, so two textures that name the same image share one
    // sprite.
    if (images_.empty()) images_.assign(m_.images.size(), nullptr);
    const auto i = static_cast<std::size_t>(source);
    if (images_[i] == nullptr) {
        const tinygltf::Image& img = m_.images[i];
        if (img.image.empty()) {
            Fail("image " + std::to_string(source) + " is empty");
            return nullptr;
        }
        // Passes on the still encoded bytes from KeepEncodedImage, with the size read from their
        // header.
        auto sprite =
            std::make_unique<Sprite>(img.name.empty() ? name_ + "/Image" + std::to_string(source) : img.name,
                                     img.image, img.width, img.height);
        images_[i] = sprite.get();
        res_->images.push_back(std::move(sprite));
    }
    return images_[i];
}

// Three numbers get an alpha of 1; a list of any other length than 3 or 4 gives the fallback.
Color ColorOf(const std::vector<double>& v, Color fallback) {
    if (v.size() == 4) return {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
    if (v.size() == 3) return {float(v[0]), float(v[1]), float(v[2]), 1.0f};
    return fallback;
}

// Makes the material on first request and returns the same pointer afterwards, so submeshes and
// variants that name one index share one object. A broken texture reference does not give null
// here: it is left in error_, which MeshAt checks.
Material* Reader::MaterialAt(int index) {
    if (index < 0) return nullptr;  // the file leaves it to the default material
    if (static_cast<std::size_t>(index) >= m_.materials.size()) {
        Fail("material " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    if (materials_.empty()) materials_.assign(m_.materials.size(), nullptr);
    const auto i = static_cast<std::size_t>(index);
    if (materials_[i] != nullptr) return materials_[i];
    const tinygltf::Material& src = m_.materials[i];
    // Only the presence of the extension counts, not its content.
    const bool unlit = src.extensions.find("KHR_materials_unlit") != src.extensions.end();
    auto mat = std::make_unique<Material>(unlit ? "Unlit" : "Standard");
    mat->SetName(src.name.empty() ? name_ + "/Material" + std::to_string(index) : src.name);
    mat->SetColor("_Color", ColorOf(src.pbrMetallicRoughness.baseColorFactor, Color::white()));
    if (const Sprite* tex = ImageOfTexture(src.pbrMetallicRoughness.baseColorTexture.index))
        mat->SetTexture("_MainTex", tex);
    const Color emission = ColorOf(src.emissiveFactor, {0, 0, 0, 1});
    // Set only when a channel is above zero, so HasProperty below tells whether the file gave a
    // colour that glows.
    if (emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f)
        mat->SetColor("_EmissionColor", emission);
    if (const Sprite* tex = ImageOfTexture(src.emissiveTexture.index)) {
        mat->SetTexture("_EmissionMap", tex);
        if (!mat->HasProperty("_EmissionColor")) mat->SetColor("_EmissionColor", Color::white());
    }
    if (src.alphaMode == "BLEND") mat->SetBlend(Material::Blend::Alpha);
    // The cutoff is set only for masked materials; an opaque one does not get the property from
    // here.
    if (src.alphaMode == "MASK") mat->SetFloat("_Cutoff", static_cast<float>(src.alphaCutoff));
    mat->doubleSided = src.doubleSided;
    mat->SetFloat("_Metallic", static_cast<float>(src.pbrMetallicRoughness.metallicFactor));
    // The file stores roughness and the material its opposite: a roughness of 0.3 becomes a
    // glossiness of 0.7.
    mat->SetFloat("_Glossiness", 1.0f - static_cast<float>(src.pbrMetallicRoughness.roughnessFactor));
    materials_[i] = mat.get();
    res_->materials.push_back(std::move(mat));
    return materials_[i];
}

// Merges a file mesh's triangle primitives into one Mesh with one submesh per primitive, and fills
// meshMaterials_ alongside. It returns null only after recording an error. The mesh enters the
// cache when it is complete, so a failed one is never handed out.
const Mesh* Reader::MeshAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.meshes.size()) {
        Fail("mesh " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    if (meshes_.empty()) {
        meshes_.assign(m_.meshes.size(), nullptr);
        meshMaterials_.assign(m_.meshes.size(), {});
    }
    const auto mi = static_cast<std::size_t>(index);
    if (meshes_[mi] != nullptr) return meshes_[mi];
    const tinygltf::Mesh& src = m_.meshes[mi];
    auto mesh = std::make_unique<Mesh>(src.name.empty() ? name_ + "/Mesh" + std::to_string(index) : src.name);
    for (std::size_t pi = 0; pi < src.primitives.size(); ++pi) {
        const tinygltf::Primitive& p = src.primitives[pi];
        const std::string what = "mesh " + std::to_string(index) + " primitive " + std::to_string(pi);
        // A skipped primitive leaves neither a submesh nor a material entry, so both lists stay in
        // step, but submesh numbers may then differ from primitive numbers.
        if (p.mode != TINYGLTF_MODE_TRIANGLES) {
            Debug::LogWarning("Model " + std::string(origin_) + ": " + what + " is not triangles; skipped");
            continue;
        }
        // The accessor index of a named attribute, or -1 when the primitive does not have it.
        auto attr = [&](const char* n) {
            auto it = p.attributes.find(n);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> pos, nrm, uv0, uv1;
        if (attr("POSITION") < 0) {
            Fail(what + " has no positions");
            return nullptr;
        }
        if (!ReadFloats(attr("POSITION"), 3, pos, (what + " positions").c_str())) return nullptr;
        // The vertex count of this primitive. It is at least 1, since AccessorSpan refuses empty
        // accessors.
        const std::size_t n = pos.size() / 3;
        // The loop that copies the vertices indexes every array by the position's index, so a
        // shorter array would be read past its end.
        auto sameCount = [&](const std::vector<float>& v, std::size_t per, const char* name) {
            if (v.size() == n * per) return true;
            return Fail(what + " " + name + " count differs from the positions");
        };
        if (attr("NORMAL") >= 0 && (!ReadFloats(attr("NORMAL"), 3, nrm, (what + " normals").c_str()) ||
                                    !sameCount(nrm, 3, "normal")))
            return nullptr;
        if (attr("TEXCOORD_0") >= 0 &&
            (!ReadFloats(attr("TEXCOORD_0"), 2, uv0, (what + " uv").c_str()) || !sameCount(uv0, 2, "uv")))
            return nullptr;
        if (attr("TEXCOORD_1") >= 0 &&
            (!ReadFloats(attr("TEXCOORD_1"), 2, uv1, (what + " uv2").c_str()) || !sameCount(uv1, 2, "uv2")))
            return nullptr;
        std::vector<std::uint32_t> idx;
        if (p.indices >= 0) {
            if (!ReadIndices(p.indices, idx)) return nullptr;
        } else {
            // Without indices the vertices form triangles in the order they are stored, so the
            // indices are simply 0, 1, 2 and so on.
            idx.resize(n);
            for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(i);
        }
        if (idx.size() % 3 != 0) {
            Fail(what + " has " + std::to_string(idx.size()) + " indices, not whole triangles");
            return nullptr;
        }
        // Checked before any use: the indices address the vertex array directly, both for the face
        // normals below and for whoever draws the mesh.
        for (std::uint32_t i : idx)
            if (i >= n) {
                Fail(what + " has an index past its " + std::to_string(n) + " vertices");
                return nullptr;
            }
        // Limits the sum over the primitives, as each accessor was limited only by itself. It also
        // keeps vertex numbers well within 32 bits.
        if (mesh->vertices.size() + n > kMaxElements) {
            Fail(what + " makes the mesh too large");
            return nullptr;
        }
        // Indices count from 0 within a primitive, so they are shifted by the vertices already in
        // the mesh: with 4 vertices before it, index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        // uv2 covers either the whole mesh or nothing. Once a primitive without it has emptied the
        // list, later ones must not start it again, or their values would line up with the wrong
        // vertices.
        const bool hadUv2 = !mesh->uv2.empty() || base == 0;
        for (std::size_t i = 0; i < n; ++i) {
            mesh->vertices.push_back({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
            if (!nrm.empty()) mesh->normals.push_back({nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]});
            // glTF counts v from the top of the image, the backend from the bottom.
            mesh->uv.push_back(uv0.empty() ? Vector2{0, 0} : Vector2{uv0[i * 2], 1.0f - uv0[i * 2 + 1]});
            if (!uv1.empty() && hadUv2) mesh->uv2.push_back({uv1[i * 2], 1.0f - uv1[i * 2 + 1]});
        }
        // For example, 4 vertices with a second uv set followed by 3 without give 4 against 7, and
        // the set is dropped for the whole mesh.
        if (mesh->uv2.size() != mesh->vertices.size()) mesh->uv2.clear();
        if (nrm.empty()) {
            // Face normals summed per vertex, for files that leave them out.
            mesh->normals.resize(mesh->vertices.size(), Vector3{0, 0, 0});
            // The cross product is not normalized before it is added. Its length is twice the
            // triangle's area, so larger faces weigh more in a shared vertex.
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                const Vector3 a = mesh->vertices[base + idx[t]], b = mesh->vertices[base + idx[t + 1]],
                              c = mesh->vertices[base + idx[t + 2]];
                const Vector3 f = Vector3::Cross(b - a, c - a);  // counter-clockwise is the front
                for (int k = 0; k < 3; ++k) {
                    Vector3& nv = mesh->normals[base + idx[t + static_cast<std::size_t>(k)]];
                    nv = nv + f;
                }
            }
            // Starts at `base`, so normals of earlier primitives are left alone. A vertex that no
            // triangle uses, or only flat ones, has a zero sum and gets the up vector instead of a
            // division by zero.
            for (std::size_t v = base; v < mesh->normals.size(); ++v) {
                const float len = mesh->normals[v].magnitude();
                mesh->normals[v] = len > 0.0f ? mesh->normals[v] * (1.0f / len) : Vector3{0, 1, 0};
            }
        } else if (mesh->normals.size() != mesh->vertices.size()) {
            mesh->normals.resize(mesh->vertices.size(), Vector3{0, 1, 0});
        }
        Mesh::SubMesh sub;
        // Taken before the indices are appended, so `first` and `count` mark this primitive's own
        // range in `triangles`.
        sub.first = static_cast<std::uint32_t>(mesh->triangles.size());
        sub.count = static_cast<std::uint32_t>(idx.size());
        for (std::size_t t = 0; t < idx.size(); t += 3)
            mesh->triangles.insert(mesh->triangles.end(),
                                   {base + idx[t], base + idx[t + 1], base + idx[t + 2]});
        mesh->subMeshes.push_back(sub);
        meshMaterials_[mi].push_back(MaterialAt(p.material));
        // MaterialAt may give null for a primitive that names no material, so only error_ tells a
        // failure from that case.
        if (!error_.empty()) return nullptr;
        if (!ReadVariants(p, mesh.get(), static_cast<int>(mesh->subMeshes.size()) - 1, what)) return nullptr;
    }
    // The pointer is taken before the move into res_. Moving a unique_ptr does not move the mesh,
    // so the pointers already stored with its variants stay right too.
    meshes_[mi] = mesh.get();
    res_->meshes.push_back(std::move(mesh));
    return meshes_[mi];
}

// Records which material each variant puts on this submesh, for ApplyVariant to look up later. A
// primitive without the extension is fine and adds nothing.
bool Reader::ReadVariants(const tinygltf::Primitive& p, const Mesh* mesh, int subMesh,
                          const std::string& what) {
    auto ext = p.extensions.find("KHR_materials_variants");
    if (ext == p.extensions.end()) return true;
    // The list of names belongs to the whole model and is read when the first primitive needs it.
    // Its order must be kept, as the mappings refer to variants by position; an unnamed third
    // entry becomes "Variant2".
    if (res_->variants.empty()) {
        auto top = m_.extensions.find("KHR_materials_variants");
        if (top != m_.extensions.end() && top->second.IsObject() && top->second.Has("variants") &&
            top->second.Get("variants").IsArray()) {
            const tinygltf::Value& list = top->second.Get("variants");
            for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
                const tinygltf::Value& v = list.Get(static_cast<int>(i));
                res_->variants.push_back(v.IsObject() && v.Has("name") && v.Get("name").IsString()
                                             ? v.Get("name").Get<std::string>()
                                             : "Variant" + std::to_string(i));
            }
        }
    }
    const tinygltf::Value& e = ext->second;
    if (!e.IsObject() || !e.Has("mappings") || !e.Get("mappings").IsArray())
        return Fail(what + " has material variants without mappings");
    const tinygltf::Value& maps = e.Get("mappings");
    for (std::size_t i = 0; i < maps.ArrayLen(); ++i) {
        const tinygltf::Value& m = maps.Get(static_cast<int>(i));
        if (!m.IsObject() || !m.Has("material") || !m.Get("material").IsNumber() || !m.Has("variants") ||
            !m.Get("variants").IsArray())
            return Fail(what + " has a malformed material variant mapping");
        // A negative index also gives null from MaterialAt, without an error of its own, so the
        // failure is reported on the next line.
        const Material* mat = MaterialAt(m.Get("material").GetNumberAsInt());
        if (mat == nullptr) return Fail(what + " maps a variant to no material");
        const tinygltf::Value& vs = m.Get("variants");
        for (std::size_t k = 0; k < vs.ArrayLen(); ++k) {
            const tinygltf::Value& v = vs.Get(static_cast<int>(k));
            const int vi = v.IsNumber() ? v.GetNumberAsInt() : -1;
            // This covers a missing list of names as well: with no variants known, every index is
            // out of range.
            if (vi < 0 || static_cast<std::size_t>(vi) >= res_->variants.size())
                return Fail(what + " names material variant " + std::to_string(vi) +
                            ", which does not exist");
            // One entry per variant, so a mapping that names variants 0 and 2 adds two entries
            // with the same material.
            res_->variantMaterials.push_back({mesh, subMesh, vi, mat});
        }
    }
    return true;
}

// Takes the three columns of a rotation matrix, which must already have unit length; c1[2] is the
// element in row 2 of column 1. The branches choose the largest component to divide by, because a
// divisor near zero would ruin the others.
Quaternion QuatFromMatrix(const double* c0, const double* c1, const double* c2) {
    const double m00 = c0[0], m11 = c1[1], m22 = c2[2];
    double x, y, z, w;
    const double tr = m00 + m11 + m22;
    // The identity has a trace of 3: s = 2 * 2 = 4, w = 1 and the rest 0.
    if (tr > 0) {
        const double s = std::sqrt(tr + 1.0) * 2;
        w = 0.25 * s, x = (c1[2] - c2[1]) / s, y = (c2[0] - c0[2]) / s, z = (c0[1] - c1[0]) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has the diagonal 1, -1, -1 and a trace of -1, so it comes here: s =
        // 2 * 2 = 4, x = 1 and w = 0. Dividing by w would be impossible.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        w = (c1[2] - c2[1]) / s, x = 0.25 * s, y = (c1[0] + c0[1]) / s, z = (c2[0] + c0[2]) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        w = (c2[0] - c0[2]) / s, x = (c1[0] + c0[1]) / s, y = 0.25 * s, z = (c2[1] + c1[2]) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        w = (c0[1] - c1[0]) / s, x = (c2[0] + c0[2]) / s, y = (c2[1] + c1[2]) / s, z = 0.25 * s;
    }
    return {float(x), float(y), float(z), float(w)};
}

// A node called "gun/left" becomes "gun_left", since the slash would otherwise look like one more
// level in a clip's path. Equal names among siblings are not told apart.
std::string SafeName(const tinygltf::Node& n, int index) {
    std::string s = n.name.empty() ? "Node" + std::to_string(index) : n.name;
    std::replace(s.begin(), s.end(), '/', '_');  // names form lookup paths
    return s;
}

// Only a JSON true counts; a missing key, the number 1 or the text "true" gives false.
bool IsTrue(const tinygltf::Value& extras, const char* key) {
    if (!extras.IsObject() || !extras.Has(key)) return false;
    const tinygltf::Value& v = extras.Get(key);
    return v.IsBool() && v.Get<bool>();
}

// The object of node `index` and its children; `path` is its path below the
// model's root object ("" for the root itself).
std::unique_ptr<GameObject> Reader::BuildNode(int index, const std::string& name, const std::string& path,
                                              int depth) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.nodes.size()) {
        Fail("node " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    // The recursion follows the file's nesting, so this limits how much stack a file can use.
    if (depth > kMaxDepth) {
        Fail("the node hierarchy is deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    // A node may have one place in the tree. This also ends a cycle, where a node would be reached
    // again through its own descendants.
    if (!seen_.insert(index).second) {
        Fail("node " + std::to_string(index) + " appears twice in the hierarchy");
        return nullptr;
    }
    const tinygltf::Node& n = m_.nodes[static_cast<std::size_t>(index)];
    // Stored on the way down, so that ReadAnimations can find the path of a node from its index
    // alone.
    nodePaths_[static_cast<std::size_t>(index)] = path;
    auto go = GameObject::CreateDetached(name);
    // The first marked node in depth-first order, parents before children, wins; later marks are
    // ignored.
    if (player_ == nullptr && IsTrue(n.extras, "clipPlayer")) {
        player_ = go.get();
        playerPath_ = path;
    }
    Transform* t = go->transform();
    Vector3 pos{}, scale{1, 1, 1};
    Quaternion rot{};
    // A full matrix takes precedence over separate translation, rotation and scale, and is split
    // into these three because the transform stores them apart.
    if (n.matrix.size() == 16) {
        const double* c = n.matrix.data();  // column major
        auto len = [](const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
        // The length of each column is the scale along that axis; dividing by it leaves the
        // rotation.
        double s[3] = {len(c), len(c + 4), len(c + 8)};
        double cols[3][3];
        // An axis scaled to zero has no direction left, so the matching unit axis stands in and
        // the division by zero is avoided.
        for (int k = 0; k < 3; ++k)
            for (int r = 0; r < 3; ++r) cols[k][r] = s[k] > 0 ? c[k * 4 + r] / s[k] : (k == r ? 1.0 : 0.0);
        pos = {float(c[12]), float(c[13]), float(c[14])};
        scale = {float(s[0]), float(s[1]), float(s[2])};
        rot = QuatFromMatrix(cols[0], cols[1], cols[2]);
    } else {
        if (n.translation.size() == 3)
            pos = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
        if (n.rotation.size() == 4)
            rot = {float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])};
        if (n.scale.size() == 3) scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    }
    t->SetLocalPosition(pos);
    t->SetLocalRotation(rot);
    t->SetLocalScale(scale);
    if (n.mesh >= 0) {
        const Mesh* mesh = MeshAt(n.mesh);
        if (mesh == nullptr) return nullptr;
        // By registered name, so that Instantiate can copy it.
        auto* r = static_cast<MeshRenderer*>(go->AddComponent("MeshRenderer"));
        r->mesh = mesh;
        // Read after MeshAt, which fills this entry. A node that uses a mesh made earlier finds
        // the list from the first time.
        std::vector<const Material*> mats = meshMaterials_[static_cast<std::size_t>(n.mesh)];
        r->SetMaterials(mats);
    }
    for (int child : n.children) {
        // A bad child index only gets an empty name here; BuildNode then reports it.
        const std::string childName = child >= 0 && static_cast<std::size_t>(child) < m_.nodes.size()
                                          ? SafeName(m_.nodes[static_cast<std::size_t>(child)], child)
                                          : std::string();
        // Names are joined with slashes below the root, whose own name is not part of the path: a
        // "Barrel" in a "Turret" gets "Turret/Barrel".
        auto c = BuildNode(child, childName, path.empty() ? childName : path + "/" + childName, depth + 1);
        if (!c) return nullptr;
        go->AdoptChild(std::move(c));
    }
    return go;
}

// Turns each animation into a clip with one curve per usable channel. It needs nodePaths_, seen_
// and playerPath_ in their final state, so it runs after the whole tree is built.
bool Reader::ReadAnimations(Animation& anim) {
    for (std::size_t ai = 0; ai < m_.animations.size(); ++ai) {
        const tinygltf::Animation& a = m_.animations[ai];
        Animation::Clip clip;
        clip.name = a.name.empty() ? "Take" + std::to_string(ai) : a.name;
        if (IsTrue(a.extras, "loop")) clip.wrapMode = Animation::WrapMode::Loop;
        const std::string what = "animation \"" + clip.name + "\"";
        for (const tinygltf::AnimationChannel& ch : a.channels) {
            using P = Animation::Curve::Property;
            P prop;
            if (ch.target_path == "translation")
                prop = P::Position;
            else if (ch.target_path == "rotation")
                prop = P::Rotation;
            else if (ch.target_path == "scale")
                prop = P::Scale;
            else
                continue;  // morph weights: no morph targets here
            if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= m_.nodes.size())
                return Fail(what + " targets node " + std::to_string(ch.target_node) +
                            ", which does not exist");
            const std::string& full = nodePaths_[static_cast<std::size_t>(ch.target_node)];
            // The root has an empty path too, so the path alone could not tell it from a node that
            // was never built.
            if (!seen_.count(ch.target_node)) continue;  // a node outside the scene
            // Paths run from the object that holds the clips.
            std::string path;
            // With the holder at "Hull/Rig", the node "Hull/Rig/Gun" gets the path "Gun" and the
            // holder itself an empty one. The slash in the comparison keeps "Hull/Rigging" from
            // matching.
            if (playerPath_.empty())
                path = full;
            else if (full == playerPath_)
                path.clear();
            else if (full.rfind(playerPath_ + "/", 0) == 0)
                path = full.substr(playerPath_.size() + 1);
            else
                continue;  // not below the clips' holder: no object it could move
            if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= a.samplers.size())
                return Fail(what + " has a channel without a sampler");
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
            Animation::Curve curve;
            curve.path = path;
            curve.property = prop;
            curve.step = s.interpolation == "STEP";
            // A rotation is a quaternion with four numbers per key; position and scale have three.
            const int w = prop == P::Rotation ? 4 : 3;
            std::vector<float> values;
            if (!ReadFloats(s.input, 1, curve.times, (what + " times").c_str()) ||
                !ReadFloats(s.output, w, values, (what + " values").c_str()))
                return false;
            // Equal neighbouring times are allowed; only a step backwards fails.
            for (std::size_t i = 1; i < curve.times.size(); ++i)
                if (curve.times[i] < curve.times[i - 1]) return Fail(what + " has times out of order");
            // Cubic splines keep (in-tangent, value, out-tangent) per key: the values alone, linearly.
            const std::size_t per = s.interpolation == "CUBICSPLINE" ? 3 : 1;
            if (values.size() != curve.times.size() * per * static_cast<std::size_t>(w))
                return Fail(what + " has as many values as times");
            // Copies the value of each key and leaves out the tangents. For a cubic rotation (per
            // 3, w 4), key 1 starts at (1 * 3 + 1) * 4 = 16, right after its in-tangent at 12 to
            // 15.
            curve.values.reserve(curve.times.size() * static_cast<std::size_t>(w));
            for (std::size_t k = 0; k < curve.times.size(); ++k) {
                const float* v = &values[(k * per + (per == 3 ? 1 : 0)) * static_cast<std::size_t>(w)];
                curve.values.insert(curve.values.end(), v, v + w);
            }
            // The clip lasts until the latest key of its curves. back() is valid because
            // ReadFloats never succeeds with an empty list.
            clip.length = std::max(clip.length, curve.times.back());
            clip.curves.push_back(std::move(curve));
        }
        anim.clips.push_back(std::move(clip));
    }
    return true;
}

// Makes the tree first and reads the clips afterwards. Null means failure, usually with the reason
// in error().
std::unique_ptr<GameObject> Reader::Build() {
    // Sized up front, because BuildNode writes into it by node index.
    nodePaths_.assign(m_.nodes.size(), {});
    std::vector<int> roots;
    if (!m_.scenes.empty()) {
        // A default scene that is missing or out of range falls back to the first one.
        const int si = m_.defaultScene >= 0 && static_cast<std::size_t>(m_.defaultScene) < m_.scenes.size()
                           ? m_.defaultScene
                           : 0;
        roots = m_.scenes[static_cast<std::size_t>(si)].nodes;
    } else {
        // Without scenes, the nodes that are nobody's child serve as roots.
        std::vector<bool> isChild(m_.nodes.size(), false);
        for (const tinygltf::Node& n : m_.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<std::size_t>(c) < isChild.size())
                    isChild[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < m_.nodes.size(); ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    std::unique_ptr<GameObject> root;
    if (roots.size() == 1) {
        // One scene root: it is the model's root, as a template's root is.
        const int r = roots[0];
        const bool valid = r >= 0 && static_cast<std::size_t>(r) < m_.nodes.size();
        // The root gets an empty path, so its children's paths start with their own names. If it
        // is unnamed, it takes the model's name instead of a "Node0".
        root = BuildNode(r,
                         valid && !m_.nodes[static_cast<std::size_t>(r)].name.empty()
                             ? SafeName(m_.nodes[static_cast<std::size_t>(r)], r)
                             : name_,
                         "", 0);
        if (!root) return nullptr;
    } else {
        // With several roots, or none, an extra object is put on top. The file's roots are then
        // its children, and their paths start with their own names.
        root = GameObject::CreateDetached(name_);
        for (int r : roots) {
            const std::string n = r >= 0 && static_cast<std::size_t>(r) < m_.nodes.size()
                                      ? SafeName(m_.nodes[static_cast<std::size_t>(r)], r)
                                      : std::string();
            auto c = BuildNode(r, n, n, 0);
            if (!c) return nullptr;
            root->AdoptChild(std::move(c));
        }
    }
    if (!m_.animations.empty()) {
        // The clips go on the marked node if there is one. ReadAnimations makes its paths relative
        // to the same object, so the two choices must agree.
        GameObject* holder = player_ != nullptr ? player_ : root.get();
        auto* anim = static_cast<Animation*>(holder->AddComponent("Animation"));
        if (!ReadAnimations(*anim)) return nullptr;
    }
    return root;
}

// ---- Nodes alone -------------------------------------------------------------

using Json = nlohmann::json;

// Accepts whole numbers within the range of int and leaves `out` alone otherwise. Unsigned values
// are handled first, because a very large one would turn negative as a signed 64-bit number.
// 2147483647 passes, 2147483648 and 5.0 do not.
bool IntOf(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > 0x7fffffffu) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    if (i < -0x7fffffffLL - 1 || i > 0x7fffffffLL) return false;
    out = static_cast<int>(i);
    return true;
}

// On failure `out` may be partly filled. Negative numbers pass; BuildNode rejects them as node
// indices.
bool IntsOf(const Json& v, std::vector<int>& out) {
    if (!v.is_array() || v.size() > kMaxElements) return false;
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!IntOf(v[i], out[i])) return false;
    return true;
}

// Sixteen is the length of a matrix, the longest list used here. The exact length is not checked:
// BuildNode ignores a matrix, translation, rotation or scale of any other length than it expects.
bool NumbersOf(const Json& v, std::vector<double>& out) {
    if (!v.is_array() || v.size() > 16) return false;
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<double>();
    }
    return true;
}

// Reads four bytes with the lowest first, independent of the machine's own order: 2C 01 00 00
// gives 300. The caller must make sure that at + 4 lies within `bytes`.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipBlanks(std::string_view t, std::size_t at) {
    while (at < t.size() && IsBlank(t[at])) ++at;
    return at;
}

// Just past the string whose opening quote is at `at`; npos when it does not end.
std::size_t SkipString(std::string_view t, std::size_t at) {
    // In "a\"b" the search stops at the backslash and jumps over the quote behind it, so the
    // string ends at the last quote. The jump may pass the end of the text; find_first_of then
    // gives npos.
    for (std::size_t i = at + 1;;) {
        i = t.find_first_of("\"\\", i);
        if (i == std::string_view::npos) return i;
        if (t[i] == '"') return i + 1;
        i += 2;  // an escaped character
    }
}

// Just past the JSON value that starts at `at`, its brackets and strings matched but nothing
// else of it checked; npos when it does not end within `t`.
std::size_t SkipValue(std::string_view t, std::size_t at) {
    if (at >= t.size()) return std::string_view::npos;
    if (t[at] == '"') return SkipString(t, at);
    if (t[at] != '{' && t[at] != '[') {
        // A number, true, false or null runs up to the next blank, comma or closing bracket. If
        // there is nothing before that, the value is missing.
        std::size_t i = at;
        while (i < t.size() && !IsBlank(t[i]) && t[i] != ',' && t[i] != '}' && t[i] != ']') ++i;
        return i == at ? std::string_view::npos : i;
    }
    // The closing brackets still expected, innermost last. An explicit stack means that deep
    // nesting uses no recursion.
    std::vector<char> open;
    for (std::size_t i = at; i < t.size();) {
        const char c = t[i];
        if (c == '"') {
            // Strings are stepped over whole, so that brackets inside them are not counted.
            i = SkipString(t, i);
            if (i == std::string_view::npos) return i;
            continue;
        }
        if (c == '{' || c == '[') {
            if (open.size() >= static_cast<std::size_t>(kMaxDepth) * 4) return std::string_view::npos;
            open.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            // `open` is never empty here: the first character pushes a bracket, and the function
            // returns as soon as the last one is closed.
            if (open.back() != c) return std::string_view::npos;
            open.pop_back();
            if (open.empty()) return i + 1;
        }
        ++i;
    }
    return std::string_view::npos;
}

// The members "scene", "scenes" and "nodes" of the top-level object in `t` into `kept`; the
// others, a model's bulk (accessors, meshes, materials, clips), are stepped over unread.
bool KeptMembers(std::string_view t, Json& kept) {
    kept = Json::object();
    std::size_t at = SkipBlanks(t, 0);
    if (at >= t.size() || t[at] != '{') return false;
    at = SkipBlanks(t, at + 1);
    // Only blanks may follow the closing brace, here and at the end of the loop; anything else
    // makes the text invalid.
    if (at < t.size() && t[at] == '}') return SkipBlanks(t, at + 1) == t.size();
    while (true) {
        // A key must follow here, so a comma directly before the closing brace is refused.
        if (at >= t.size() || t[at] != '"') return false;
        const std::size_t keyEnd = SkipString(t, at);
        if (keyEnd == std::string_view::npos) return false;
        // The text between the quotes: for "nodes" starting at 10, keyEnd is 17 and the length 17
        // - 10 - 2 = 5.
        const std::string_view key = t.substr(at + 1, keyEnd - at - 2);
        at = SkipBlanks(t, keyEnd);
        if (at >= t.size() || t[at] != ':') return false;
        at = SkipBlanks(t, at + 1);
        const std::size_t end = SkipValue(t, at);
        if (end == std::string_view::npos) return false;
        if (key == "scene" || key == "scenes" || key == "nodes") {
            const std::string_view value = t.substr(at, end - at);
            // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
            // This is also where the value's inner syntax is checked, which SkipValue leaves open.
            Json v = Json::parse(value.begin(), value.end(), nullptr, false);
            if (v.is_discarded()) return false;
            kept[std::string(key)] = std::move(v);
        }
        at = SkipBlanks(t, end);
        if (at >= t.size()) return false;
        if (t[at] == '}') return SkipBlanks(t, at + 1) == t.size();
        if (t[at] != ',') return false;
        at = SkipBlanks(t, at + 1);
    }
}

// The default scene, the scenes' root lists and the nodes (names, children, poses) of a binary
// file's JSON chunk into `m`; nothing else of the file becomes a value. `why` says what is wrong.
bool ReadNodes(std::string_view bytes, tinygltf::Model& m, std::string& why) {
    // The caller must have made sure of at least 20 bytes: the words read here are at 8, 12 and
    // 16, and the JSON text starts at 20.
    const std::uint32_t length = Word(bytes, 8);
    const std::uint32_t jsonLength = Word(bytes, 12);
    // Bytes after the stated length are tolerated, missing ones are not. The lower bound also
    // keeps length - 20 below from wrapping.
    if (length < 20 || length > bytes.size()) {
        why = "the file is cut short (" + std::to_string(bytes.size()) + " of " + std::to_string(length) +
              " bytes)";
        return false;
    }
    if (Word(bytes, 16) != 0x4E4F534Au) {
        why = "the first chunk is no JSON";
        return false;
    }
    if (jsonLength > length - 20) {
        why = "the JSON chunk reaches past the file";
        return false;
    }
    Json doc;
    if (!KeptMembers(bytes.substr(20, jsonLength), doc)) {
        why = "the JSON chunk cannot be parsed";
        return false;
    }
    // When the member is absent, defaultScene keeps its initial value, which Build resolves to the
    // first scene if it names none.
    if (const auto it = doc.find("scene"); it != doc.end() && !IntOf(*it, m.defaultScene)) {
        why = "the default scene is no index";
        return false;
    }
    if (const auto it = doc.find("scenes"); it != doc.end()) {
        if (!it->is_array() || it->size() > kMaxElements) {
            why = "the scenes are no list";
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& scene = (*it)[i];
            tinygltf::Scene& out = m.scenes.emplace_back();
            // A scene without a node list is allowed and stays empty; one that is not an object,
            // or whose list holds something other than indices, fails.
            const auto roots = scene.is_object() ? scene.find("nodes") : scene.end();
            if (!scene.is_object() || (roots != scene.end() && !IntsOf(*roots, out.nodes))) {
                why = "scene " + std::to_string(i) + " has no list of nodes";
                return false;
            }
        }
    }
    if (const auto it = doc.find("nodes"); it != doc.end()) {
        if (!it->is_array() || it->size() > kMaxElements) {
            why = "the nodes are no list";
            return false;
        }
        m.nodes.resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& node = (*it)[i];
            tinygltf::Node& out = m.nodes[i];
            const std::string what = "node " + std::to_string(i);
            if (!node.is_object()) {
                why = what + " is no object";
                return false;
            }
            // Keys not named here, such as a mesh or extras, are ignored. The nodes then have no
            // mesh and no clip mark, so BuildNode makes bare objects, with the same names, paths
            // and poses as a full read.
            for (const auto& [key, value] : node.items()) {
                bool ok = true;
                if (key == "name")
                    ok = value.is_string() && (out.name = value.get<std::string>(), true);
                else if (key == "children")
                    ok = IntsOf(value, out.children);
                else if (key == "matrix")
                    ok = NumbersOf(value, out.matrix);
                else if (key == "translation")
                    ok = NumbersOf(value, out.translation);
                else if (key == "rotation")
                    ok = NumbersOf(value, out.rotation);
                else if (key == "scale")
                    ok = NumbersOf(value, out.scale);
                if (!ok) {
                    why = what + " has a bad \"" + key + "\"";
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// Mesh, Material and Sprite are complete types in this place, as deleting them through unique_ptr
// requires.
GltfModel::Resources::~Resources() = default;
GltfModel::GltfModel() = default;
GltfModel::~GltfModel() = default;

// Returns the detached root object, or null after logging why. `bytes` and `origin` need to live
// only for the call.
std::unique_ptr<GameObject> GltfModel::Load(std::string_view bytes, std::string name, std::string_view origin,
                                            Parts parts) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Model " + std::string(origin) + ": " + why);
        return std::unique_ptr<GameObject>();
    };
    // Besides turning away other formats, this guarantees the 20 bytes that ReadNodes reads
    // without asking.
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") return fail("not a glTF binary (.glb) file");
    // The objects are built from registered types, so that copies carry them.
    if (ComponentRegistry::Instance().Find("MeshRenderer") == nullptr) MeshRenderer::RegisterType();
    if (ComponentRegistry::Instance().Find("Animation") == nullptr) Animation::RegisterType();
    if (ComponentRegistry::Instance().Find("GltfModel") == nullptr) Register();
    // Keeps the size within 31 bits, so the cast to unsigned int for tinygltf loses nothing.
    if (bytes.size() > 0x7fffffffu) return fail("file too large");
    tinygltf::Model model;
    // The object tree of a model read, holding the resources it made.
    auto build = [&]() {
        // Used by both ways of reading, after `model` is filled; the reader refers to it and must
        // not outlive it.
        Reader reader(model, name, origin);
        std::unique_ptr<GameObject> root = reader.Build();
        if (!root) return fail(reader.error().empty() ? "cannot be built" : reader.error());
        auto* holder = static_cast<GltfModel*>(root->AddComponent("GltfModel"));
        // Until here the reader owned the meshes, materials and images; from now on they live as
        // long as this component on the root.
        holder->owned_ = reader.TakeResources();
        return root;
    };
    // The short way needs no LayoutFits, because it reads neither buffers nor accessors.
    if (parts == Parts::Nodes) {
        if (std::string why; !ReadNodes(bytes, model, why)) return fail(why);
        return build();
    }
    std::string err, warn;
    bool ok = false;
    try {
        tinygltf::TinyGLTF gltf;
        // Must be set before parsing. The model being filled goes along as `user`, which is how
        // KeepEncodedImage can look up the buffer views.
        gltf.SetImageLoader(KeepEncodedImage, &model);
        // No file system: a model never reaches files beside or outside it.
        gltf.SetFsCallbacks(tinygltf::FsCallbacks{nullptr, nullptr, nullptr, nullptr, nullptr});
        ok = gltf.LoadBinaryFromMemory(&model, &err, &warn,
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& e) {
        return fail(std::string("cannot be parsed: ") + e.what());
    }
    if (!ok) return fail(err.empty() ? "cannot be parsed" : err);
    // Runs before the reader touches any accessor, and also rejects a model whose bad accessor no
    // mesh or clip uses.
    if (std::string why; !LayoutFits(model, why)) return fail(why);
    return build();
}

// Puts a named variant's materials on the renderers below `root`, which must itself carry the
// GltfModel component. False means that there is no such component or no variant of that name;
// true does not promise that a renderer changed.
bool GltfModel::ApplyVariant(GameObject* root, std::string_view variant) {
    const GltfModel* model = root != nullptr ? root->GetComponent<GltfModel>() : nullptr;
    if (model == nullptr) return false;
    const Resources& res = model->resources();
    const auto it = std::find(res.variants.begin(), res.variants.end(), variant);
    if (it == res.variants.end()) return false;
    // The position in the list is the number that ReadVariants stored with each entry.
    const int vi = static_cast<int>(it - res.variants.begin());
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        if (r->mesh == nullptr) continue;
        std::vector<const Material*> list;
        // Starts from the materials in use, so submeshes that the variant does not mention keep
        // theirs. Taking the larger count leaves room for an entry on a submesh that had no
        // material of its own.
        const int n = std::max(r->materialCount(), r->mesh->subMeshCount());
        for (int i = 0; i < n; ++i) list.push_back(r->MaterialFor(i));
        bool changed = false;
        // Meshes are compared by address, which also works for copied objects, as they use the
        // same Mesh. If two entries fit one submesh, the later one stays.
        for (const VariantMaterial& v : res.variantMaterials)
            if (v.mesh == r->mesh && v.variant == vi && v.subMesh >= 0 && v.subMesh < n) {
                list[static_cast<std::size_t>(v.subMesh)] = v.material;
                changed = true;
            }
        if (changed) r->SetMaterials(list);
    }
    return true;
}

namespace {
// The last choice given to Register(Parts), shared by both overloads. Being local to the function,
// it is initialized on the first call, whatever the order in which other static objects start up.
GltfModel::Parts& RegisteredParts() {
    static GltfModel::Parts parts = GltfModel::Parts::Whole;
    return parts;
}
}  // namespace

// Registers again with the choice made last, or with whole models if there was none. Load uses it
// when the component type is not yet known, so that this does not undo a caller's choice.
void GltfModel::Register() {
    Register(RegisteredParts());
}

void GltfModel::Register(Parts parts) {
    RegisteredParts() = parts;
    ComponentRegistry::Instance().Register<GltfModel>("GltfModel");
    ComponentRegistry::Field shared;
    shared.name = "resources";
    // The field cannot be given as text, so each attempt to parse it fails. It exists for the copy
    // function below.
    shared.parse = [](Component&, std::string_view, const RefResolver&) { return false; };
    // A copy borrows the resources instead of owning them, so the object that loaded them must
    // outlive its copies. Going through resources() passes on the same pointer when the source is
    // itself a copy.
    shared.copy = [](Component& d, const Component& s, const CloneMap&) {
        static_cast<GltfModel&>(d).shared_ = &static_cast<const GltfModel&>(s).resources();
    };
    UiFields::Add("GltfModel", std::move(shared));
    // `parts` is captured by value, so this loader keeps its choice until the format is registered
    // again.
    AssetLoader::RegisterFormat("glb", [parts](std::string name, std::string bytes, std::string_view origin) {
        return std::unique_ptr<Object>(Load(bytes, std::move(name), origin, parts));
    });
}

}  // namespace naval
