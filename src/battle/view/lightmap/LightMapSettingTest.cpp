/*
 * Checks that lightmap state survives the trip between the global LightmapSettings, the
 * MeshRenderers and the two components that store it. The fixture registers the component types
 * and resets the global lightmaps around each test, because that state is static and would
 * otherwise leak from one test into the next. The tests go from direct save and load calls on live
 * objects, through slot padding and objects without a renderer, to an XML template whose
 * components load by themselves on waking.
 */
#include <gtest/gtest.h>

#include "battle/view/lightmap/RendererLightMapSetting.h"
#include "battle/view/lightmap/SceneLightMapSetting.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// The textures are members because the global lightmaps hold raw pointers to them. TearDown
// empties the globals before the members are destroyed, so no dangling pointer stays behind.
class LightMapSettingTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        RenderComponents::RegisterAll();
        SceneLightMapSetting::RegisterType();
        RendererLightMapSetting::RegisterType();
        LightmapSettings::Reset();
    }
    void TearDown() override { LightmapSettings::Reset(); }
    Texture2D a{"A", 2, 2}, b{"B", 2, 2}, c{"C", 2, 2};
};

TEST_F(LightMapSettingTest, SavedLightingComesBackWhenTheSceneRuns) {
    GameObject* rock = GameObject::Create("Rock");
    auto* r = rock->AddComponent<MeshRenderer>();
    auto* rs = rock->AddComponent<RendererLightMapSetting>();
    auto* ss = GameObject::Create("Lighting")->AddComponent<SceneLightMapSetting>();
    // Values are set after the components are added, so a load on waking, which would write the
    // components' defaults, cannot overwrite them.
    r->lightmapIndex = 1;
    r->lightmapScaleOffset = {0.5f, 0.5f, 0.0f, 0.5f};
    LightmapSettings::lightmaps = {{&a, &b}, {&c, nullptr}};
    LightmapSettings::lightmapsMode = LightmapsMode::CombinedDirectional;

    ss->SaveSettings();  // also saves every renderer's setting in the loaded scenes
    EXPECT_EQ(ss->lightmapFar, (std::vector<const Object*>{&a, &c}));
    // Slot 1 has no directional map and is saved as a null entry rather than skipped, which keeps
    // both lists parallel and index 1 pointing at the same slot in each.
    EXPECT_EQ(ss->lightmapNear, (std::vector<const Object*>{&b, nullptr}));
    EXPECT_EQ(ss->mode, LightmapsMode::CombinedDirectional);
    EXPECT_EQ(rs->lightmapIndex, 1);
    EXPECT_EQ(rs->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0.0f, 0.5f}));

    // Wipes both the globals and the renderer's own fields, so the values checked after loading
    // can only have come from the components.
    LightmapSettings::Reset();
    r->lightmapIndex = -1;
    r->lightmapScaleOffset = {1, 1, 0, 0};
    // The two loads write to different places, the global slot list and this renderer's fields, so
    // neither needs the other to have run first.
    ss->LoadSettings();
    rs->LoadSettings();
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps[1].lightmapColor, &c);
    EXPECT_EQ(LightmapSettings::lightmapsMode, LightmapsMode::CombinedDirectional);
    EXPECT_EQ(r->lightmapIndex, 1);
    EXPECT_EQ(r->lightmapScaleOffset.w, 0.5f);

    // The renderer now draws lit by its slot's colour lightmap.
    NullBackend backend;
    backend.Init(64, 64, "test");
    GameObject::Create("Cam")->AddComponent<Camera>();
    r->mesh = Mesh::Primitive("Cube");
    Renderer::RenderFrame(backend, 64, 64);
    ASSERT_EQ(backend.lastFrame().passes.size(), 1u);
    ASSERT_EQ(backend.lastFrame().passes[0].meshes.size(), 1u);
    // Index 1 selects the second slot, whose colour map is c.
    EXPECT_EQ(backend.lastFrame().passes[0].meshes[0].lightmap, &c);
    EXPECT_EQ(backend.lastFrame().passes[0].meshes[0].lightmapScaleOffset.x, 0.5f);
}

TEST_F(LightMapSettingTest, SlotsFollowTheLongerListAndEmptyListsKeepTheSceneLightmaps) {
    struct Case {
        const char* what;
        std::vector<const Object*> far, near;
        std::vector<LightmapData> expected;
    };
    // Starts from a non-empty list so that "untouched" can be told apart from "cleared".
    const std::vector<LightmapData> before = {{&c, &c}};
    // When either list has entries, the result is as long as the longer one and the shorter side
    // is filled with null: colour {a, b} with directional {c} gives {a, c} and {b, null}.
    const Case cases[] = {
        {"both empty: untouched", {}, {}, before},
        {"more colour maps", {&a, &b}, {&c}, {{&a, &c}, {&b, nullptr}}},
        {"more directional maps", {}, {&a, &b}, {{nullptr, &a}, {nullptr, &b}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LightmapSettings::lightmaps = before;
        // Set to something other than the component's default mode, so the check below proves that
        // LoadSettings wrote it even when both lists are empty.
        LightmapSettings::lightmapsMode = LightmapsMode::CombinedDirectional;
        // A component without a game object is enough here, since LoadSettings reads its own
        // fields and writes only to the globals.
        SceneLightMapSetting s;
        s.lightmapFar = k.far;
        s.lightmapNear = k.near;
        s.LoadSettings();
        EXPECT_EQ(LightmapSettings::lightmapsMode, LightmapsMode::NonDirectional);  // the mode always applies
        // An ASSERT rather than an EXPECT, because the loop below would index past the end if the
        // sizes differed.
        ASSERT_EQ(LightmapSettings::lightmaps.size(), k.expected.size());
        for (std::size_t i = 0; i < k.expected.size(); ++i) {
            EXPECT_EQ(LightmapSettings::lightmaps[i].lightmapColor, k.expected[i].lightmapColor) << i;
            EXPECT_EQ(LightmapSettings::lightmaps[i].lightmapDir, k.expected[i].lightmapDir) << i;
        }
    }
}

TEST_F(LightMapSettingTest, ObjectsWithoutARendererAreLeftAlone) {
    EXPECT_FALSE(RendererLightMapSetting::IsLightMapGo(nullptr));
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_FALSE(RendererLightMapSetting::IsLightMapGo(bare));
    auto* s = bare->AddComponent<RendererLightMapSetting>();
    // A value that differs from the default -1, so the check after SaveSettings shows that the
    // field was not written at all.
    s->lightmapIndex = 3;
    s->SaveSettings();
    EXPECT_EQ(s->lightmapIndex, 3);
    s->LoadSettings();  // nothing to write to, nothing breaks
    bare->AddComponent<MeshRenderer>();
    // The renderer is looked up on each call and not remembered, so the same object qualifies as
    // soon as one is added.
    EXPECT_TRUE(RendererLightMapSetting::IsLightMapGo(bare));
}

TEST_F(LightMapSettingTest, ATemplatePlacedInTheSceneLoadsWhenItWakes) {
    // Capturing begins before the template is parsed, so the error logged while the texture list
    // is resolved is not missed.
    testing::LogCapture log;
    // The texture list has three entries: a path that resolves, an empty one and one that does not
    // exist. Together they show that neither kind of gap shifts the slots after it.
    const char* xml = R"(<GameObject name="Bay">
      <Component type="SceneLightMapSetting">
        <Field name="lightmapFar" value="UI/Texture/Store/skill_5003;;UI/Texture/Missing"/>
        <Field name="mode" value="1"/>
      </Component>
      <GameObject name="Rock">
        <Component type="MeshRenderer"><Field name="mesh" value="Cube"/></Component>
        <Component type="RendererLightMapSetting">
          <Field name="lightmapIndex" value="0"/>
          <Field name="lightmapScaleOffset" value="0.25,0.25,0.5,0"/>
        </Component>
      </GameObject>
    </GameObject>)";
    auto proto = Template::Parse(xml, "Bay.xml");
    ASSERT_NE(proto, nullptr);
    // No LoadSettings call follows, so everything checked below comes from the components waking
    // during instantiation.
    GameObject* bay = Template::Instantiate(proto.get());
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 3u);
    // Compared by address, which relies on Resources::Load giving the same object for the same
    // path.
    EXPECT_EQ(LightmapSettings::lightmaps[0].lightmapColor,
              Resources::Load<Sprite>("UI/Texture/Store/skill_5003"));
    EXPECT_EQ(LightmapSettings::lightmaps[1].lightmapColor, nullptr);
    EXPECT_EQ(LightmapSettings::lightmaps[2].lightmapColor, nullptr);  // missing: reported, slot kept
    EXPECT_TRUE(log.Has(LogType::Error, "UI/Texture/Missing"));
    EXPECT_EQ(LightmapSettings::lightmapsMode, LightmapsMode::CombinedDirectional);
    auto* r = bay->transform()->Find("Rock")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->lightmapIndex, 0);
    EXPECT_EQ(r->lightmapScaleOffset, (Vector4{0.25f, 0.25f, 0.5f, 0.0f}));
}

}  // namespace
}  // namespace naval
