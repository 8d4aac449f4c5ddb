#pragma once

// Models: glTF 2.0 binary files (.glb) read with tinygltf. Usage:
//     GltfModel::Register();                          // once (RenderComponents does it)
//     auto* proto = Resources::Load<GameObject>("Model/Unit/Unit1");  // a .glb, else the .xml
//     GameObject* ship = Template::Instantiate(proto, parent);
//     ship->GetComponent<Animation>()->Play("Idle");  // clips by their glTF names
// The loaded root object is the scene's one root node (or, for several, an
// object named after the file holding them); below it stand the other nodes
// as objects (node names, or "Node<i>"), with their local poses, a
// MeshRenderer on each node with a mesh (one sub-mesh and one material per
// triangle primitive) and one Animation holding every clip, on the node whose
// extras say "clipPlayer": true (else on the root); a clip whose extras say
// "loop": true loops. Channels address nodes by their path below the holder.
// The file's axes are the world's (x, y, z as they are, counter-clockwise
// front faces): our art is made in world axes. Morph weights, skins and
// cameras are not read; cubic splines are sampled linearly through their values.
// A bad, truncated or hostile file gives an error line naming the file and
// null; files referring to outside files are refused.
// A client that draws nothing reads a model's nodes alone (Parts::Nodes): the
// same objects with the same names and poses, without meshes, materials,
// images or clips, and without the cost of reading them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class Material;
class Mesh;
class Sprite;

// The meshes, materials and images of one loaded model. The asset's root
// owns them; copies made by Instantiate point at the asset's.
class GltfModel final : public Component {
  public:
    // A sub-mesh's material in one material variant (KHR_materials_variants).
    struct VariantMaterial {
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        int variant = 0;
        const Material* material = nullptr;
    };
    struct Resources {
        std::vector<std::unique_ptr<Mesh>> meshes;
        std::vector<std::unique_ptr<Sprite>> images;
        std::vector<std::unique_ptr<Material>> materials;  // the file's materials, as they are used
        std::vector<std::string> variants;                 // variant names, in file order
        std::vector<VariantMaterial> variantMaterials;
        ~Resources();
    };

    // What a load builds: the whole model, or its nodes and their poses only.
    enum class Parts { Whole, Nodes };

    GltfModel();
    ~GltfModel() override;

    const Resources& resources() const { return shared_ != nullptr ? *shared_ : *owned_; }

    // The model in `bytes` as a detached root object; null (and an error line) when it cannot be read.
    static std::unique_ptr<GameObject> Load(std::string_view bytes, std::string name, std::string_view origin,
                                            Parts parts = Parts::Whole);
    // Puts the materials of a named variant (such as a side colour "Red",
    // "Blue", "Neutral") on the sub-meshes of the model under `root` that have
    // one; the other materials stay as they are. False when the model has no
    // variant of that name.
    static bool ApplyVariant(GameObject* root, std::string_view variant);
    // Lets the resource folder read ".glb" files (before templates of the same path), building
    // `parts` of each from now on.
    static void Register(Parts parts);
    // The same with the parts last registered (the whole model until told otherwise).
    static void Register();

  private:
    std::unique_ptr<Resources> owned_;
    const Resources* shared_ = nullptr;
};

}  // namespace naval
