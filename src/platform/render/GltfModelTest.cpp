/*
 * Checks the glTF loader and the animation player against a small ship built in memory, files from
 * another writer and the models in the source data folder. A builder's JSON is edited, Finish
 * turns it into .glb bytes, GltfModel::Load gives a detached object tree or null, and the tests
 * read nodes, meshes, materials and clips from that tree or from copies made by
 * Template::Instantiate. Refusals are judged by the captured error log as well as the null. The
 * parts that the resource folder builds are registered process-wide, so a test that changes them
 * must put them back for those after it.
 */
#include "platform/render/GltfModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/engine/ResourceFolder.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/Animation.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/testing/TestGlb.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

using testing::Finish;
using testing::TestShip;

class GltfModelTest : public testing::UiFixture {
  protected:
    // Called without an argument, this keeps the parts last registered. It does not bring back
    // whole models after a test that asked for nodes alone.
    void SetUp() override { RenderComponents::RegisterAll(); }
    // Builds and parses the ship anew on each call, so a test may change its model without
    // touching another's. The caller owns the root.
    std::unique_ptr<GameObject> LoadShip() { return GltfModel::Load(Finish(TestShip()), "Ship", "Ship.glb"); }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(GltfModelTest, NodesBecomeObjectsWithMeshesAndMaterials) {
    auto ship = LoadShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->name(), "Ship");
    ASSERT_EQ(ship->childCount(), 1u);
    GameObject* hull = ship->child(0);
    EXPECT_EQ(hull->name(), "Hull");
    ExpectNear(hull->transform()->localPosition(), {1, 0, 0});  // the file's axes are the world's
    ASSERT_EQ(hull->childCount(), 1u);
    ExpectNear(hull->child(0)->transform()->localPosition(), {0, 2, 0});

    auto* r = hull->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const Mesh& m = *r->mesh;
    ASSERT_EQ(m.vertices.size(), 40u);  // each primitive keeps its own vertices
    ASSERT_EQ(m.subMeshCount(), 2);
    // Sub-mesh ranges count indices, not vertices, and follow one another: 24 indices (8
    // triangles) from 0, then 6 (2 triangles) from 24.
    EXPECT_EQ(m.GetSubMesh(0).count, 24u);
    EXPECT_EQ(m.GetSubMesh(1).first, 24u);
    EXPECT_EQ(m.GetSubMesh(1).count, 6u);
    ExpectNear(m.vertices[0], {-0.5f, -0.5f, 0.5f});
    ExpectNear(m.normals[8], {1, 0, 0});  // the +x face
    EXPECT_FLOAT_EQ(m.uv[0].y, 0.0f);     // v counted from the bottom
    // Every triangle keeps its counter-clockwise front along its vertices' normal.
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
        const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                      c = m.vertices[m.triangles[t + 2]];
        // For corners a, b, c running counter-clockwise as seen from the front, the cross product
        // of the two edges points to the viewer. Only the sign matters, so the triangle's size
        // plays no part, but a triangle without area gives 0 and fails.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), m.normals[m.triangles[t]]), 0.0f)
            << "triangle " << t / 3;
    }

    ASSERT_EQ(r->materialCount(), 2);
    const Material* paint = r->MaterialFor(0);
    EXPECT_EQ(paint->name(), "Paint");
    EXPECT_NEAR(paint->color().r, 0.9f, 1e-6f);
    // The texture comes back as a base type; the cast gives null for another kind of texture, so
    // it is asserted before the width is read.
    const auto* tex = dynamic_cast<const Sprite*>(paint->mainTexture());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_NEAR(paint->GetColor("_EmissionColor").r, 0.1f, 1e-6f);
    EXPECT_FALSE(paint->transparent());
    const Material* glass = r->MaterialFor(1);
    EXPECT_EQ(glass->blend(), Material::Blend::Alpha);
    EXPECT_TRUE(glass->transparent());
    EXPECT_FLOAT_EQ(glass->color().a, 0.5f);
    EXPECT_EQ(r->MaterialFor(7), glass);  // sub-meshes beyond the list take the last material
}

TEST_F(GltfModelTest, TheResourceFolderPrefersAModelToATemplateOfTheSamePath) {
    testing::TempDir dir;
    dir.Write("Model/Unit/Unit1.glb", Finish(TestShip()));
    dir.Write("Model/Unit/Unit1.xml", "<GameObject name=\"Unit1\"/>");
    dir.Write("Model/Unit/Unit2.xml", "<GameObject name=\"Unit2\"/>");
    // Opened after the files are written, and declared after the directory so that it goes away
    // first.
    ResourceFolder folder(dir.path());
    auto* one = folder.Load<GameObject>("Model/Unit/Unit1");
    ASSERT_NE(one, nullptr);
    // The GltfModel component tells which file was read: a model's root carries it, and an object
    // from the .xml, like Unit2 below, does not.
    EXPECT_NE(one->GetComponent<GltfModel>(), nullptr);
    auto* two = folder.Load<GameObject>("Model/Unit/Unit2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetComponent<GltfModel>(), nullptr);
}

// What a copy shares and what it owns: mesh, texture and the resources block are the asset's,
// while a change to a copy's material stays with that copy.
TEST_F(GltfModelTest, CopiesShareMeshesAndOwnTheirMaterials) {
    auto proto = LoadShip();
    ASSERT_NE(proto, nullptr);
    GameObject* a = Template::Instantiate(proto.get());
    GameObject* b = Template::Instantiate(proto.get());
    auto* pr = proto->child(0)->GetComponent<MeshRenderer>();
    auto* ar = a->transform()->Find("Hull")->gameObject()->GetComponent<MeshRenderer>();
    auto* br = b->transform()->Find("Hull")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(ar->mesh, pr->mesh);
    // Addresses are compared, not contents: the copy's resources() must return the very block the
    // asset owns, which is why an asset has to outlive the use of its copies.
    EXPECT_EQ(&a->GetComponent<GltfModel>()->resources(), &proto->GetComponent<GltfModel>()->resources());
    ASSERT_EQ(ar->materialCount(), 2);
    // Goes through the renderer's own material list; were that list shared, the property would
    // turn up on the other copy in the next check.
    ar->materials()[1]->SetColor("_TintColor", Color::red());
    EXPECT_FALSE(br->materials()[1]->HasProperty("_TintColor"));
    EXPECT_EQ(br->MaterialFor(0)->mainTexture(), pr->MaterialFor(0)->mainTexture());
    ASSERT_NE(a->GetComponent<Animation>(), nullptr);
    EXPECT_EQ(a->GetComponent<Animation>()->clips.size(), 2u);
    proto.reset();  // meshes stay with the asset in real use; here the copies go first
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
}

TEST_F(GltfModelTest, ClipsSampleLinearAndStepChannels) {
    auto ship = LoadShip();
    auto* anim = ship->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetClip("Idle"), nullptr);
    EXPECT_FLOAT_EQ(anim->GetClip("Idle")->length, 2.0f);
    Transform* hull = ship->transform()->Find("Hull");
    Transform* mast = ship->transform()->Find("Hull/Mast");
    struct Case {
        const char* clip;
        float time;
        float mastY;
        bool turned;
        float scale;
    };
    // The rows run in order on one ship, and a clip writes only what its channels address, so
    // poses carry over. Idle lifts the mast from 2 by 1 a second and turns the hull in one step at
    // 1 s: 0.999 s gives 2.999 and no turn, 1.0 s gives 3 and the turn. Time 5 is held at the end
    // (4) and -1 at the start (2). Appear changes only the scale, so its row keeps the mast at 4,
    // and the last row still shows Appear's 0.25.
    const Case cases[] = {
        {"Idle", 0.0f, 2.0f, false, 1.0f},     {"Idle", 0.5f, 2.5f, false, 1.0f},
        {"Idle", 0.999f, 2.999f, false, 1.0f}, {"Idle", 1.0f, 3.0f, true, 1.0f},
        {"Idle", 5.0f, 4.0f, true, 1.0f},      {"Appear", 0.25f, 4.0f, true, 0.25f},
        {"Idle", -1.0f, 2.0f, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.time));
        // Sampling needs neither Play nor a frame: the pose is on the transforms when the call
        // returns.
        ASSERT_TRUE(anim->SampleAt(c.clip, c.time));
        EXPECT_NEAR(mast->localPosition().y, c.mastY, 1e-4f);
        // A quarter turn about y has the quaternion y component sin(45°) = 0.7071.
        EXPECT_NEAR(hull->localRotation().y, c.turned ? 0.70710678f : 0.0f, 1e-5f);
        EXPECT_NEAR(hull->localScale().x, c.scale, 1e-5f);
    }
    EXPECT_FALSE(anim->SampleAt("Missing", 0.0f));
}

// Follows one player through its states. Appear lasts 1 s and Idle 2 s, so normalized time equals
// seconds for the first and half the seconds for the second.
TEST_F(GltfModelTest, PlayCrossFadeSpeedAndHoldOnTheLastFrame) {
    auto proto = LoadShip();
    GameObject* ship = Template::Instantiate(proto.get());
    auto* anim = ship->GetComponent<Animation>();
    Transform* hull = ship->transform()->Find("Hull");
    Transform* mast = ship->transform()->Find("Hull/Mast");

    ASSERT_TRUE(anim->Play("Appear"));
    // Play puts the first key's pose on at once, before a frame has passed; otherwise the ship
    // would show at full size until the next frame.
    EXPECT_NEAR(hull->localScale().x, 0.0f, 1e-6f);
    Frame(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(hull->localScale().x, 0.25f, 1e-5f);
    // Speed scales the time still to come, not the time already played: 0.25 + 0.25 × 2 = 0.75.
    anim->GetState("Appear")->speed = 2.0f;
    Frame(0.25f);
    EXPECT_NEAR(anim->normalizedTime(), 0.75f, 1e-5f);
    Frame(0.25f);  // past the end, played once: the last frame stays, playing ends
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(hull->localScale().x, 1.0f, 1e-5f);

    Animation::State* appear = anim->GetState("Appear");
    // Speed and wrap mode belong to the clip's state, so the 2 set above is taken back here before
    // the clip is played again.
    appear->speed = 1.0f;
    appear->wrapMode = Animation::WrapMode::ClampForever;
    anim->Play("Appear");
    // Three half-second frames make 1.5 s, past the 1 s clip. ClampForever holds the time at the
    // end and, unlike the default mode above, does not stop playing.
    for (int i = 0; i < 3; ++i) Frame(0.5f);
    EXPECT_TRUE(anim->IsPlaying("Appear"));  // held, still playing
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_NEAR(hull->localScale().x, 1.0f, 1e-5f);

    // The fade's weight is elapsed time over fade time: 0.25 / 0.5 gives one half, and (2 + 2.25)
    // / 2 = 2.125. After the second frame the fade is over and Idle alone counts, 2.5 at 0.5 s.
    ASSERT_TRUE(anim->CrossFade("Idle", 0.5f));
    Frame(0.25f);  // half-way: from the held pose (mast 2) to Idle at 0.25 s (mast 2.25)
    EXPECT_NEAR(mast->localPosition().y, 2.125f, 1e-4f);
    Frame(0.25f);
    EXPECT_NEAR(mast->localPosition().y, 2.5f, 1e-4f);
    anim->GetState("Idle")->SetNormalizedTime(0.75f);
    // Moving the state's time takes effect at the next update; a frame of zero length applies it
    // without advancing. 0.75 of 2 s is 1.5 s, so the mast stands at 2 + 1.5 = 3.5.
    Frame(0.0f);
    EXPECT_NEAR(mast->localPosition().y, 3.5f, 1e-4f);
    EXPECT_EQ(anim->GetState("Missing"), nullptr);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST_F(GltfModelTest, TemplateClipTextStillDrivesTheObject) {
    GameObject* go = GameObject::Create("Dock");
    auto* anim = go->AddComponent<Animation>();
    // The text gives the name, the length in seconds and keys parted by bars. Half-way between the
    // two keys, height goes from -2 to -1 and scale from 0.5 to 0.75; the third number of a key is
    // the turn about y in degrees.
    ASSERT_TRUE(Animation::ParseClips("Appear:1:0,-2,0,0.5|1,0,90,1", anim->clips));
    ASSERT_TRUE(anim->Play("Appear"));
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().y, -1.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 0.75f, 1e-4f);
    // Brings the total to 1.25 s, past the 1 s length: playing ends and the last key's 90 degree
    // turn stays.
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(GltfModelTest, ClipsGoToTheMarkedNodeAndMarkedClipsLoop) {
    testing::GlbBuilder g = TestShip();
    // Node 0 is the hull, a child of the root, so the clips must move off the root and their paths
    // must be made relative to the hull.
    g.json["nodes"][0]["extras"] = {{"clipPlayer", true}};
    g.json["animations"][0]["extras"] = {{"loop", true}};
    auto ship = GltfModel::Load(Finish(g), "Ship", "Ship.glb");
    ASSERT_NE(ship, nullptr);
    // GetComponent looks at the object itself and not at its children, so this shows that the root
    // holds no player.
    EXPECT_EQ(ship->GetComponent<Animation>(), nullptr);
    GameObject* hull = ship->transform()->Find("Hull")->gameObject();
    auto* anim = hull->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetClip("Idle")->wrapMode, Animation::WrapMode::Loop);
    // The loop mark counts for its own clip alone; the unmarked one keeps the default mode.
    EXPECT_EQ(anim->GetClip("Appear")->wrapMode, Animation::WrapMode::Default);
    ASSERT_TRUE(anim->SampleAt("Idle", 1.0f));  // paths from the hull: "" and "Mast"
    EXPECT_NEAR(hull->transform()->Find("Mast")->localPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(hull->transform()->localRotation().y, 0.70710678f, 1e-5f);
}

TEST_F(GltfModelTest, MaterialVariantsSwapTheMappedSubMeshesOnly) {
    testing::GlbBuilder g = TestShip();
    g.json["extensionsUsed"] = {"KHR_materials_variants"};
    // A variant's number is its place in this list: Red is 0 and Blue is 1. The mappings below use
    // these numbers, while ApplyVariant takes the names.
    g.json["extensions"]["KHR_materials_variants"]["variants"] = {{{"name", "Red"}}, {{"name", "Blue"}}};
    // Appended after Paint (0) and Glass (1), so the new material has index 2.
    g.json["materials"].push_back(
        {{"name", "Camp_Blue"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0.6, 1, 1}}}}});
    g.json["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"] = {
        {{"material", 0}, {"variants", {0}}}, {{"material", 2}, {"variants", {1}}}};
    auto proto = GltfModel::Load(Finish(g), "Ship", "Ship.glb");
    ASSERT_NE(proto, nullptr);
    GameObject* ship = Template::Instantiate(proto.get());
    auto* r = ship->transform()->Find("Hull")->gameObject()->GetComponent<MeshRenderer>();
    // Set on the copy's own material, so that replacing the whole material list, rather than the
    // mapped sub-mesh alone, would lose the value and fail below.
    r->materials()[1]->SetFloat("_Opacity", 0.3f);
    ASSERT_TRUE(GltfModel::ApplyVariant(ship, "Blue"));
    EXPECT_EQ(r->MaterialFor(0)->name(), "Camp_Blue");
    EXPECT_EQ(r->MaterialFor(1)->name(), "Glass");  // no mapping: kept, with what the view set on it
    EXPECT_FLOAT_EQ(r->MaterialFor(1)->GetFloat("_Opacity"), 0.3f);
    // Going back to Red works because the mapping is read from the asset's resources, not from
    // whatever material the renderer holds now.
    ASSERT_TRUE(GltfModel::ApplyVariant(ship, "Red"));
    EXPECT_EQ(r->MaterialFor(0)->name(), "Paint");
    EXPECT_FALSE(GltfModel::ApplyVariant(ship, "Green"));
    // A mapping to a variant the file does not declare is refused.
    g.json["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"][1]["variants"] =
        {7};
    // Set up before the load, so that the error line is caught here.
    testing::LogCapture log;
    EXPECT_EQ(GltfModel::Load(Finish(g), "Ship", "Ship.glb"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "variant 7"));
}

// Files written by an independent writer (Python, from the format's byte
// layout): the seeds of the model fuzz corpus.
TEST_F(GltfModelTest, FilesFromAnotherWriterRead) {
    // The files are found beside the source data directory, so the test needs the source tree at
    // run time.
    const std::filesystem::path dir = testing::SourceDataDir().parent_path() / "tests/fuzz/corpus/model";
    auto read = [&](const char* name) {
        // Binary mode matters: a platform that translates line ends in text mode would change the
        // bytes and the lengths the file states.
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto sail = GltfModel::Load(read("sail.glb"), "Sail", "sail.glb");
    ASSERT_NE(sail, nullptr);
    Transform* root = sail->transform();  // the one scene root is the model's root
    // A single scene root keeps its node's name; the "Sail" passed to Load is not used for it.
    EXPECT_EQ(sail->name(), "Root");
    EXPECT_FLOAT_EQ(root->localScale().y, 2.0f);
    auto* r = root->Find("Sail")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh->vertices.size(), 3u);
    EXPECT_TRUE(r->material()->transparent());
    ASSERT_NE(dynamic_cast<const Sprite*>(r->material()->mainTexture()), nullptr);
    auto* anim = sail->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->SampleAt("Idle", 0.5f));
    EXPECT_NEAR(root->Find("Sail")->localPosition().y, 1.0f, 1e-5f);  // the clip's own keys, 0 to 2
    EXPECT_FLOAT_EQ(root->localRotation().w, 1.0f);                   // the step turn waits for 1 s

    auto flat = GltfModel::Load(read("flat.glb"), "Flat", "flat.glb");
    ASSERT_NE(flat, nullptr);
    Transform* node = flat->transform();  // no scene: the one parentless node
    EXPECT_EQ(flat->name(), "Flat");
    ExpectNear(node->localPosition(), {3, 0, 0});  // from the node's matrix
    const Mesh& m = *node->gameObject()->GetComponent<MeshRenderer>()->mesh;
    ASSERT_EQ(m.triangles.size(), 3u);    // no indices: the vertices in order
    ExpectNear(m.normals[0], {0, 0, 1});  // no normals: the face's own
}

// The game's own models, as the art generators write them: every one reads,
// and the unit models carry the anchors and clips the unit code looks up.
TEST_F(GltfModelTest, EveryCommittedModelReads) {
    int models = 0;
    // Walks all subfolders, so a newly added model is covered without a change here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(testing::SourceDataDir())) {
        if (e.path().extension() != ".glb") continue;
        SCOPED_TRACE(e.path().string());
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        testing::LogCapture log;
        auto m = GltfModel::Load(bytes, e.path().stem().string(), e.path().string());
        // An assertion, since the checks below use the object: the first unreadable model ends the
        // test, and the trace names its path.
        ASSERT_NE(m, nullptr);
        // A model can be returned and still have logged an error, so the log is checked apart from
        // the pointer.
        EXPECT_EQ(log.Count(LogType::Error), 0);
        ++models;
        // The skills' props beside them (the sea mine's "Protuct_" models) are no units.
        if (e.path().parent_path().filename() == "Unit" &&
            !e.path().stem().string().starts_with("Protuct_")) {
            EXPECT_EQ(m->name(), e.path().stem().string());
            EXPECT_NE(m->transform()->Find("Model_P/EffPos"), nullptr);
            // Looked up on the root only, so a unit model whose clips were marked for a child node
            // fails here.
            const auto* anim = m->GetComponent<Animation>();
            ASSERT_NE(anim, nullptr);
            EXPECT_FALSE(anim->clips.empty());
        }
    }
    // Without a lower bound, an empty or wrong data folder would pass, since the loop would check
    // nothing.
    EXPECT_GT(models, 20);
}

// Spoilt files: each gives null and an error line naming the file, never a crash.
TEST_F(GltfModelTest, BadFilesAreRefusedWithAnError) {
    const std::string good = Finish(TestShip());
    // Each case starts from a fresh ship and is packed after the edit, so the container stays well
    // formed and the one bad value is what the loader meets.
    auto spoil = [](auto edit) {
        testing::GlbBuilder g = TestShip();
        edit(g.json);
        return Finish(g);
    };
    // Follows the first image to its buffer view. The auto& return type hands out the JSON node
    // itself; plain auto would return a copy, and the edit would be lost.
    auto imageView = [](auto& j) -> auto& {
        return j["bufferViews"][j["images"][0]["bufferView"].template get<int>()];
    };
    struct Case {
        const char* what;
        std::string bytes;
        // Set where the reason matters too: such a case must be refused by the named check, not by
        // some other one that happens to fail first.
        const char* says = "";
    };
    // The cuts follow the .glb layout: 12 bytes of header, 8 of chunk header, then JSON, so 60
    // bytes end inside the JSON. The huge values test the range arithmetic itself: a stride of 1
    // << 60 times 16 elements is 2^64, which wraps to 0 in 64 bits, so a bounds check must not
    // trust a plain product.
    const Case cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a model at all"},
        {"header only", good.substr(0, 12)},
        {"cut in the JSON", good.substr(0, 60)},
        {"cut in the binary chunk", good.substr(0, good.size() - 40)},
        {"garbage after the magic", "glTF" + std::string(200, '\x7f')},
        {"huge accessor count", spoil([](auto& j) { j["accessors"][0]["count"] = 1000000000; })},
        {"view past the buffer", spoil([](auto& j) { j["bufferViews"][0]["byteOffset"] = 1 << 20; })},
        {"stride below the element", spoil([](auto& j) { j["bufferViews"][0]["byteStride"] = 4; })},
        {"huge stride", spoil([](auto& j) { j["bufferViews"][0]["byteStride"] = 1ull << 60; })},
        {"missing material", spoil([](auto& j) { j["meshes"][0]["primitives"][1]["material"] = 7; })},
        {"missing accessor", spoil([](auto& j) { j["meshes"][0]["primitives"][0]["indices"] = 99; })},
        {"positions of the wrong type", spoil([](auto& j) { j["accessors"][0]["type"] = "VEC2"; })},
        {"index past the vertices",
         spoil([](auto& j) { j["meshes"][0]["primitives"][0]["indices"] = 0; })},  // floats read as indices
        {"node cycle", spoil([](auto& j) { j["nodes"][1]["children"] = {0}; })},
        {"missing child", spoil([](auto& j) { j["nodes"][1]["children"] = {5}; })},
        {"missing mesh", spoil([](auto& j) { j["nodes"][0]["mesh"] = 3; })},
        {"outside buffer file", spoil([](auto& j) {
             // No buffer view uses this second buffer; its reference to an outside file is enough
             // for refusal.
             j["buffers"].push_back({{"byteLength", 4}, {"uri", "../../secret.bin"}});
         })},
        {"unreadable image", spoil([](auto& j) { j["images"][0]["bufferView"] = 0; })},
        {"image view longer than the buffer", spoil([&](auto& j) { imageView(j)["byteLength"] = 1 << 20; }),
         "reaches past its buffer"},
        {"image view beyond the buffer", spoil([&](auto& j) { imageView(j)["byteOffset"] = 1 << 20; }),
         "reaches past its buffer"},
        {"image view of a missing buffer", spoil([&](auto& j) { imageView(j)["buffer"] = 3; }), "not found"},
        {"unused view past the buffer", spoil([](auto& j) {
             // Nothing refers to this view, yet it must be refused: views are checked as declared,
             // not when first used.
             j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 8}, {"byteLength", 1 << 20}});
         }),
         "reaches past its buffer"},
        {"unused accessor past its view", spoil([](auto& j) {
             // 4096 matrices of 16 four-byte floats need 262144 bytes, far more than the view
             // holds. No mesh or clip uses this accessor either.
             j["accessors"].push_back(
                 {{"bufferView", 0}, {"componentType", 5126}, {"count", 4096}, {"type", "MAT4"}});
         }),
         "reaches past buffer view 0"},
        {"accessor offset past its view",
         spoil([](auto& j) { j["accessors"][1]["byteOffset"] = 1ull << 62; }), "reaches past buffer view"},
        {"times out of order", spoil([](auto& j) {
             j["animations"][0]["samplers"][0]["input"] = j["animations"][0]["samplers"][0]["output"];
         })},
        {"missing sampler", spoil([](auto& j) { j["animations"][0]["channels"][0]["sampler"] = 9; })},
        {"animated missing node",
         spoil([](auto& j) { j["animations"][0]["channels"][0]["target"]["node"] = 9; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so an error from an earlier one cannot satisfy the checks.
        testing::LogCapture log;
        EXPECT_EQ(GltfModel::Load(c.bytes, "Bad", "Model/Bad.glb"), nullptr);
        EXPECT_TRUE(log.Has(LogType::Error, "Model/Bad.glb"))
            << (log.Messages().empty() ? "" : log.Messages()[0]);
        EXPECT_TRUE(log.Has(LogType::Error, c.says)) << (log.Messages().empty() ? "" : log.Messages()[0]);
    }
}

// Every object below `go` as one line: its path, its local pose to the bit, and whether it
// carries a mesh or clips.
void DescribeTree(const GameObject* go, const std::string& path, std::string& out) {
    const Transform* t = go->transform();
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    char pose[512];
    // The %a format writes the exact value in hexadecimal, so equal text means equal numbers with
    // no rounding, and even 0 and -0 differ. The " mesh" and " clips" marks must match those that
    // WithoutLooks removes.
    std::snprintf(pose, sizeof pose, " p(%a %a %a) q(%a %a %a %a) s(%a %a %a)%s%s\n", p.x, p.y, p.z, q.x, q.y,
                  q.z, q.w, s.x, s.y, s.z, go->GetComponent<MeshRenderer>() != nullptr ? " mesh" : "",
                  go->GetComponent<Animation>() != nullptr ? " clips" : "");
    // The object's line comes before its children's, which follow in child order, so a changed
    // order shows as a difference too.
    out += path + pose;
    for (std::size_t i = 0; i < go->childCount(); ++i)
        DescribeTree(go->child(i), path + "/" + go->child(i)->name(), out);
}

std::string Tree(const GameObject& root) {
    std::string out;
    DescribeTree(&root, root.name(), out);
    return out;
}

std::string WithoutLooks(std::string tree) {
    // Removes the marks wherever they stand in the text, searching from the start after each
    // removal until none is left. A node name containing one of them would be shortened as well.
    for (const char* mark : {" mesh", " clips"})
        for (std::size_t at; (at = tree.find(mark)) != std::string::npos;) tree.erase(at, std::strlen(mark));
    return tree;
}

// A client that draws nothing reads the nodes alone: the same objects, names and poses as the
// whole model, with no mesh and no clip, for the test ship in its variants and every model of the game.
TEST_F(GltfModelTest, NodesAloneBuildTheWholeModelsTreeWithoutLooks) {
    auto ship = [](auto edit) {
        testing::GlbBuilder g = TestShip();
        edit(g.json);
        return Finish(g);
    };
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"test ship", Finish(TestShip())},
        {"posed by a matrix", ship([](auto& j) {
             // glTF allows a node either a matrix or separate pose members, so the translation
             // goes first. The matrix is stored by columns: the axes have lengths 2, 3 and 2, x
             // points to -z and z to x, which is a quarter turn about y, and the last column
             // places the node at (0.25, 2, -1.5).
             j["nodes"][1].erase("translation");
             j["nodes"][1]["matrix"] = {0, 0, -2, 0, 0, 3, 0, 0, 2, 0, 0, 0, 0.25, 2, -1.5, 1};
         })},
        {"turned and scaled", ship([](auto& j) {
             // sin and cos of 22.5 degrees: a turn of 45 degrees about y, with a different scale
             // on each axis.
             j["nodes"][0]["rotation"] = {0, 0.38268343236, 0, 0.92387953251};
             j["nodes"][0]["scale"] = {1.5, 0.1, 3};
         })},
        {"unnamed and slashed nodes", ship([](auto& j) {
             // Both readers must give the unnamed node the same substitute name, and treat alike a
             // slash, which Find and the clip paths use to part names.
             j["nodes"][0].erase("name");
             j["nodes"][1]["name"] = "Mast/Top";
         })},
        {"two scene roots", ship([](auto& j) {
             // The ship has three nodes, so the buoy becomes node 3 and stands beside the ship's
             // root, node 2. With two roots, an object named "Model" must hold both.
             j["nodes"].push_back({{"name", "Buoy"}, {"translation", {5, 0, 5}}});
             j["scenes"][0]["nodes"] = {2, 3};
         })},
        {"no scenes", ship([](auto& j) {
             // The default scene index goes too, as it would point into a list that is gone. The
             // root is then the node that is no other node's child.
             j.erase("scenes");
             j.erase("scene");
         })},
        {"members around the nodes with brackets in strings", ship([](auto& j) {
             // Brackets, escaped quotes and backslashes inside a string are text, not structure; a
             // reader that counts them while passing over this member would lose its place before
             // the nodes.
             j["extras"] = {{"note", "a ] or } in \"text\" \\ here"}, {"list", {{1, {2, 3}}, {{"x", "]"}}}}};
             j["nodes"][2]["extras"] = {{"clipPlayer", false}};
         })},
    };
    for (const auto& e : std::filesystem::recursive_directory_iterator(testing::SourceDataDir())) {
        if (e.path().extension() != ".glb") continue;
        std::ifstream in(e.path(), std::ios::binary);
        cases.push_back(
            {e.path().string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    // Seven cases are written out above, so more than 27 means at least 21 models from the data
    // folder, the same lower bound as in the test that reads them all.
    ASSERT_GT(cases.size(), 27u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::LogCapture log;
        auto whole = GltfModel::Load(c.bytes, "Model", "Model.glb");
        auto nodes = GltfModel::Load(c.bytes, "Model", "Model.glb", GltfModel::Parts::Nodes);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(nodes, nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 0);
        const std::string nodesTree = Tree(*nodes);
        // Only the whole model's text is stripped. The nodes' text is compared as it is, so a mesh
        // or a clip player left on it would fail.
        EXPECT_EQ(nodesTree, WithoutLooks(Tree(*whole)));
        EXPECT_EQ(nodesTree, WithoutLooks(nodesTree));
        // The component is there in both ways of loading, so resources() can be asked without
        // knowing which was used; here its lists are simply empty.
        ASSERT_NE(nodes->GetComponent<GltfModel>(), nullptr);
        EXPECT_TRUE(nodes->GetComponent<GltfModel>()->resources().meshes.empty());
    }
}

// Read for its nodes alone, a file is still checked where those are read: the header, the JSON
// chunk's bounds and shape, the node tree.
TEST_F(GltfModelTest, NodesAloneRefuseBadFilesWithAnError) {
    const std::string good = Finish(TestShip());
    auto spoil = [](auto edit) {
        testing::GlbBuilder g = TestShip();
        edit(g.json);
        return Finish(g);
    };
    // The ship's bytes with its JSON text edited: `from` replaced by `to` once.
    auto retext = [&good](const std::string& from, const std::string& to) {
        std::string b = good;
        const std::size_t at = b.find(from);
        if (at == std::string::npos) return std::string("no ") + from;
        // Pads with spaces, which JSON ignores between its tokens, so that the file and chunk
        // lengths stay true and the text alone is at fault. The replacement must not be longer
        // than the original, or the unsigned difference wraps to a huge count.
        b.replace(at, from.size(), to + std::string(from.size() - to.size(), ' '));
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Bytes 12 to 15 hold the first chunk's length and 16 to 19 its type. The length FF FF 00 00
    // reads as 65535, lowest byte first; that string is built with an explicit size of 8 because
    // it contains zero bytes.
    const Case cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a model at all"},
        {"header only", good.substr(0, 12)},
        {"cut in the JSON", good.substr(0, 60)},
        {"cut in the binary chunk", good.substr(0, good.size() - 40)},
        {"garbage after the magic", "glTF" + std::string(200, '\x7f')},
        {"JSON chunk longer than the file",
         good.substr(0, 12) + std::string("\xff\xff\x00\x00JSON", 8) + good.substr(20)},
        {"binary chunk first", good.substr(0, 16) + "BIN" + good.substr(19)},
        {"a string never closed", retext("\"Mast\"", "\"Mast")},
        {"a bracket never closed", retext("]", " ")},
        {"brackets crossed", retext("]", "}")},
        {"a member without its value", retext("\"scene\":0", "\"scene\":")},
        {"the nodes' text broken", retext("\"Hull\"", "Hull")},
        {"nodes no list", spoil([](auto& j) { j["nodes"] = 3; })},
        {"a node no object", spoil([](auto& j) { j["nodes"][1] = "Mast"; })},
        {"a name no text", spoil([](auto& j) { j["nodes"][1]["name"] = 7; })},
        {"a pose no numbers", spoil([](auto& j) {
             j["nodes"][1]["translation"] = {0, "up", 0};
         })},
        {"a child no index", spoil([](auto& j) { j["nodes"][0]["children"] = {1.5}; })},
        {"a scene without a node list", spoil([](auto& j) { j["scenes"][0]["nodes"] = "all"; })},
        {"node cycle", spoil([](auto& j) { j["nodes"][1]["children"] = {0}; })},
        {"missing child", spoil([](auto& j) { j["nodes"][1]["children"] = {5}; })},
        {"missing scene root", spoil([](auto& j) { j["scenes"][0]["nodes"] = {9}; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::LogCapture log;
        // The nodes-only reader must refuse by itself: it builds no meshes or clips whose own
        // checks could catch the fault.
        EXPECT_EQ(GltfModel::Load(c.bytes, "Bad", "Model/Bad.glb", GltfModel::Parts::Nodes), nullptr);
        EXPECT_TRUE(log.Has(LogType::Error, "Model/Bad.glb"))
            << (log.Messages().empty() ? "" : log.Messages()[0]);
    }
}

// Registered for a client that draws nothing, the resource folder hands out the nodes alone.
TEST_F(GltfModelTest, TheResourceFolderReadsNodesAloneWhereNothingIsDrawn) {
    // Whatever happens below, the later tests read whole models.
    struct Restore {
        // A destructor, because a failed ASSERT returns from the test early. The explicit true is
        // needed: SetUp registers without an argument and would carry the nodes-only setting into
        // the following tests.
        ~Restore() { RenderComponents::RegisterAll(true); }
    } restore;
    testing::TempDir dir;
    dir.Write("Model/Unit/Unit1.glb", Finish(TestShip()));
    RenderComponents::RegisterAll(false);
    std::string drawnless;
    {
        // Each registration gets a new folder, so that no object loaded under the earlier setting
        // can answer. The tree is kept as text because it is compared after this folder is gone.
        ResourceFolder folder(dir.path());
        const auto* one = folder.Load<GameObject>("Model/Unit/Unit1");
        ASSERT_NE(one, nullptr);
        drawnless = Tree(*one);
    }
    // Registered again without being told, as the harbour's screens do: still the nodes alone.
    RenderComponents::RegisterAll();
    {
        ResourceFolder folder(dir.path());
        const auto* one = folder.Load<GameObject>("Model/Unit/Unit1");
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(Tree(*one), drawnless);
    }
    RenderComponents::RegisterAll(true);
    ResourceFolder folder(dir.path());
    const auto* one = folder.Load<GameObject>("Model/Unit/Unit1");
    ASSERT_NE(one, nullptr);
    const std::string drawn = Tree(*one);
    // The two must differ before stripping, or the comparison after it would prove nothing about
    // the meshes and clips.
    EXPECT_NE(drawn, drawnless);
    EXPECT_EQ(WithoutLooks(drawn), drawnless);
}

TEST_F(GltfModelTest, RandomlySpoiltBytesNeverCrash) {
    const std::string good = Finish(TestShip());
    // A fixed seed: the generator's sequence is set by the C++ standard, so a failing round comes
    // back on the next run.
    std::mt19937 rng(20261229u);
    // Collects the many error lines that the spoilt files cause; nothing is checked in it.
    testing::LogCapture quiet;
    for (int round = 0; round < 300; ++round) {
        std::string b = good;
        // Between 1 and 8 bytes are overwritten. One place may be hit twice or get the value it
        // had, so a round can leave the file readable.
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<char>(rng());
        // Every third round also cuts the file to a random length, from empty to one byte short of
        // whole.
        if (round % 3 == 0) b.resize(rng() % b.size());
        // Both readers get the same bytes, since they take different ways through the file.
        for (const GltfModel::Parts parts : {GltfModel::Parts::Whole, GltfModel::Parts::Nodes}) {
            // Either a model or null: no crash, no leak.
            auto m = GltfModel::Load(b, "Spoilt", "Spoilt.glb", parts);
            if (m) {
                EXPECT_NE(m->GetComponent<GltfModel>(), nullptr);  // a whole model: it owns its parts
            }
        }
    }
}

}  // namespace
}  // namespace naval
