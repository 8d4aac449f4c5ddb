// The map as seen: the art's sea and walls, and the sea's travelling small waves.

#include "battle/view/units/MapScenery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"

namespace naval {
namespace {

// WaveScroll takes the time as its argument, so this test samples it directly at chosen times and
// needs no engine or scene.
TEST(MapSceneryTest, TheWaveScrollDriftsSmoothlyAndStaysInOneRepeat) {
    const Vector4 start = MapScenery::WaveScroll(0.0f);
    EXPECT_EQ(start, (Vector4{1.0f, 1.0f, 0.0f, 0.0f}));
    // Drifts against the heading (x and z both), a little each frame, never leaving [0, 1).
    for (const float t : {0.5f, 7.0f, 600.0f, 3600.0f * 5.0f}) {
        SCOPED_TRACE(t);
        const Vector4 a = MapScenery::WaveScroll(t);
        // At five hours a float of seconds still resolves steps of about 0.002, so adding one
        // thirtieth of a second gives a distinct later time.
        const Vector4 b = MapScenery::WaveScroll(t + 1.0f / 30.0f);
        for (const float v : {a.z, a.w, b.z, b.w}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 1.0f);
        }
        const auto step = [](float from, float to) {
            const float d = to - from;
            // A drift from 0.001 down through zero to 0.998 gives d = 0.997; taking off the
            // rounded 1 leaves -0.003, the true small step backwards.
            return d - std::round(d);  // across the wrap too
        };
        EXPECT_LT(step(a.z, b.z), 0.0f);
        EXPECT_LT(step(a.w, b.w), 0.0f);
        EXPECT_LT(std::fabs(step(a.z, b.z)), 0.01f);
    }
    // A time that is not a number must fall back to the start value. NaN equals nothing, so a NaN
    // in the result would fail this comparison.
    EXPECT_EQ(MapScenery::WaveScroll(std::nanf("")), start);
}

std::filesystem::path SourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
}

// GoogleTest builds the fixture anew for each test, so each one gets its own engine and an empty
// "Map" scene.
class MapSceneryModelsTest : public ::testing::Test {
  protected:
    MapSceneryModelsTest() : engine_(EngineConfig{SourceDir() / "data"}) {
        RenderComponents::RegisterAll();
        engine_.sceneManager().RegisterScene("Map", [](Scene&) {});
        engine_.sceneManager().LoadScene("Map");
        engine_.Tick(0.0f);
    }
    Engine engine_;
};

TEST_F(MapSceneryModelsTest, TheArtsSeaAndWallsStandInAndTheSeasTextureMovesEachFrame) {
    auto* scenery = GameObject::Create("MapScenery")->AddComponent<MapScenery>();
    ASSERT_TRUE(scenery->PlaceModels("SeaMap"));
    EXPECT_GT(scenery->WallCount(), 5);
    MeshRenderer* sea = scenery->SeaRenderer();
    // The ASSERT forms end the test here, so the lines below never go through a null renderer or
    // texture.
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(sea->material()->mainTexture(), nullptr) << "the wave texture";
    engine_.Tick(0.5f);
    const Vector4 a = sea->material()->GetVector("_MainTex_ST");
    engine_.Tick(0.5f);
    // Read after a second tick: the two offsets differ only if the scroll is written again as
    // frames pass, not just once at placing.
    const Vector4 b = sea->material()->GetVector("_MainTex_ST");
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_NE(a.z, b.z);
    EXPECT_NE(a.w, b.w);
    // A map without a model of its walls is built from its wall polygons instead.
    auto* other = GameObject::Create("Other")->AddComponent<MapScenery>();
    EXPECT_FALSE(other->PlaceModels("NoSuchMap"));
    EXPECT_EQ(other->SeaRenderer(), nullptr);
}

}  // namespace
}  // namespace naval
