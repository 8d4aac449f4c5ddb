/*
 * Checks the physics settings in two stages: first the plain settings type, fed with hand-built
 * JSON and the repository's data file, then the manager that loads them through the engine's
 * resources and builds a battle's world. The first group starts no engine; the fixture tests write
 * their config before StartEngine and ask the manager after it. Error lines are counted along with
 * values, because a refusal must be reported and still leave the caller's data alone.
 */
#include "battle/space/VantrelConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/space/BattleStep.h"
#include "battle/space/BodyBehaviourFactory.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSDebugDrawComponent.h"
#include "battle/space/LayerCollisionMatrix.h"
#include "battle/space/SpaceTestSupport.h"
#include "math/FSRandom.h"

namespace naval {
namespace {

// The expected numbers follow smaller * 33 - smaller * (smaller - 1) / 2 + (larger - smaller). For
// (7, 7) that is 231 - 21 + 0 = 210, and for (23, 31) it is 759 - 253 + 8 = 514. The pair (24, 24)
// would give 792 - 276 = 516, one past the last flag, so it has none. Row 0 ends at 31 and row 1
// starts at 33, so index 32 belongs to no pair.
TEST(VantrelConfigTest, FlagIndexFollowsTheTriangleAndRefusesPairsWithoutFlag) {
    struct Case {
        int a, b, index;
    };
    const Case cases[] = {{0, 0, 0},   {0, 31, 31},   {31, 0, 31},  {1, 1, 33},   {1, 2, 34},  {2, 1, 34},
                          {7, 7, 210}, {23, 31, 514}, {24, 24, -1}, {31, 31, -1}, {-1, 0, -1}, {0, 32, -1}};
    for (const Case& c : cases) EXPECT_EQ(VantrelConfig::FlagIndex(c.a, c.b), c.index) << c.a << "," << c.b;
}

TEST(VantrelConfigTest, ReadsTheFlagOfEitherOrderAndRefusesOutsideTheMatrix) {
    testing::LogCapture log;
    VantrelConfig config;
    // Index 33 is the pair (1, 1) and 210 is (7, 7); writing the array directly ties the lookup to
    // the asset's layout and not just to its own setter.
    config.physics2DIgnoreMatrix[33] = true;
    config.physics2DIgnoreMatrix[210] = true;
    EXPECT_TRUE(config.GetIgnoreLayerCollision(1, 1));
    EXPECT_TRUE(config.GetIgnoreLayerCollision(7, 7));
    EXPECT_FALSE(config.GetIgnoreLayerCollision(0, 0));
    // Written as (5, 3) and read as (3, 5): both orders must land on the one flag at 99 - 3 + 2 =
    // 98.
    config.SetIgnoreLayerCollision(5, 3, true);
    EXPECT_TRUE(config.GetIgnoreLayerCollision(3, 5));

    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Each of the four pairs is refused twice, once by the read and once by the write, which makes
    // the eight errors counted below.
    for (const auto& [a, b] : {std::pair{24, 30}, std::pair{31, 31}, std::pair{-3, 2}, std::pair{2, 99}}) {
        EXPECT_FALSE(config.GetIgnoreLayerCollision(a, b));
        config.SetIgnoreLayerCollision(a, b, true);
    }
    EXPECT_EQ(log.Count(LogType::Error), 8);
    EXPECT_TRUE(log.Has(LogType::Error, "(24, 30) has no flag"));
}

TEST(VantrelConfigTest, ReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
    testing::LogCapture log;
    nlohmann::json matrix = nlohmann::json::array();
    // Only index 34 is true, the pair (1, 2), which is read back below as (2, 1).
    for (int i = 0; i < VantrelConfig::COLLISION_TOGGLES; ++i) matrix.push_back(i == 34);
    const nlohmann::json full = {{"physics2DIgnoreMatrix", matrix},
                                 {"gravity2D", {{"x", 1}, {"y", "-9.5"}}},
                                 {"speculativeContacts2D", true},
                                 {"showStats", true},
                                 {"useVantrelPhysicsEngine", true}};
    VantrelConfig c;
    ASSERT_TRUE(VantrelConfig::FromJson(full, "test", c));
    EXPECT_TRUE(c.GetIgnoreLayerCollision(2, 1));
    EXPECT_EQ(c.gravity2D, Vector2d(FInt(1), FInt::FromDecimal("-9.5")));
    EXPECT_TRUE(c.speculativeContacts2D && c.showStats && c.useVantrelPhysicsEngine);

    VantrelConfig d;
    ASSERT_TRUE(VantrelConfig::FromJson(nlohmann::json::object(), "test", d));
    // The raw value pins the default gravity exactly: FInt keeps 32 fraction bits, and -10 * 2^32
    // is -42949672960.
    EXPECT_EQ(d.gravity2D.y.RawValue(), -42949672960LL);
    EXPECT_FALSE(d.useVantrelPhysicsEngine || d.showStats || d.speculativeContacts2D);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(VantrelConfigTest, RejectsMalformedValuesNamingTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Gravity is refused in several forms: 0.5 is a JSON fraction, which has to be written as text
    // to convert exactly; a lone x lacks its y; 4000000000 * 2^32 does not fit a signed 64-bit raw
    // value. The number 1 does not pass for a boolean either.
    const Case cases[] = {
        {R"({"physics2DIgnoreMatrix": [true, false]})", "physics2DIgnoreMatrix"},
        {R"({"physics2DIgnoreMatrix": "none"})", "physics2DIgnoreMatrix"},
        {R"({"gravity2D": {"x": 0.5, "y": -10}})", "gravity2D"},
        {R"({"gravity2D": {"x": 0}})", "gravity2D"},
        {R"({"gravity2D": {"x": "ten", "y": 0}})", "gravity2D"},
        {R"({"gravity2D": {"x": 4000000000, "y": 0}})", "gravity2D"},
        {R"({"useVantrelPhysicsEngine": "yes"})", "useVantrelPhysicsEngine"},
        {R"({"showStats": 1})", "showStats"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        testing::LogCapture log;
        VantrelConfig out;
        out.showStats = true;  // untouched on failure
        EXPECT_FALSE(VantrelConfig::FromJson(nlohmann::json::parse(c.json), "VantrelGlobalConfig", out))
            << c.json;
        EXPECT_TRUE(out.showStats);
        EXPECT_TRUE(log.Has(LogType::Error, c.key)) << c.json;
    }
    // A bad flag deep in the matrix is named by its index.
    nlohmann::json matrix(VantrelConfig::COLLISION_TOGGLES, false);
    // The array has the right length, so the integer 0 at index 300 can only be caught by checking
    // flag by flag.
    matrix[300] = 0;
    testing::LogCapture log;
    VantrelConfig out;
    EXPECT_FALSE(VantrelConfig::FromJson({{"physics2DIgnoreMatrix", matrix}}, "cfg", out));
    EXPECT_TRUE(log.Has(LogType::Error, "[300]"));
}

TEST(VantrelConfigTest, TheShippedAssetReadsAsTheDefaults) {
    // The environment variable wins over the compiled-in path, so the test can run against a
    // source tree that has moved.
    const char* env = std::getenv("NAVAL_SOURCE_DIR");
    const std::string root = env != nullptr ? env : NAVAL_TEST_SOURCE_DIR;
    std::ifstream in(root + "/data/VantrelGlobalConfig.json");
    ASSERT_TRUE(in.good()) << root;
    std::stringstream ss;
    ss << in.rdbuf();
    VantrelConfig c;
    ASSERT_TRUE(VantrelConfig::FromJson(nlohmann::json::parse(ss.str()), "data", c));
    const VantrelConfig defaults;
    // Changing the data file's matrix or gravity without the defaults in VantrelConfig, or the
    // reverse, fails here.
    EXPECT_EQ(c.physics2DIgnoreMatrix, defaults.physics2DIgnoreMatrix);
    EXPECT_EQ(c.gravity2D, defaults.gravity2D);
    EXPECT_FALSE(c.useVantrelPhysicsEngine);
}

class VantrelManagerTest : public testing::SpaceTest {};

TEST_F(VantrelManagerTest, MissingOrCorruptAssetGivesOneErrorAndTheDefaults) {
    // The last text parses as JSON, but its showStats is a string, so it fails in FromJson and not
    // in the parser.
    for (const char* content : {"", "{not json", "{\"showStats\": \"loud\"}"}) {
        SCOPED_TRACE(content);
        if (*content) dir.Write("VantrelGlobalConfig.json", content);
        StartEngine();
        testing::LogCapture local;
        EXPECT_EQ(VantrelManager::VantrelGlobalConfig(), nullptr);
        EXPECT_TRUE(LayerCollisionMatrix::CollisionEnabled(1, 1));
        VantrelManager::Init(7);
        ASSERT_NE(Physics2DWorldManager::instance, nullptr);
        EXPECT_FALSE(Physics2DWorldManager::instance->UseVantrelPhysicsEngine());
        EXPECT_EQ(Physics2DWorldManager::instance->Gravity(), VantrelConfig{}.gravity2D);
        EXPECT_EQ(Physics2DWorldManager::instance->LockedTimeStep(), BattleStep::detalTime);
        EXPECT_TRUE(local.Has(LogType::Error, "\"VantrelGlobalConfig\" is missing or unreadable"));
        // Only the manager's own line is counted, since FromJson logs another error for a value of
        // the wrong kind at each retry.
        int reported = 0;
        for (const auto& m : local.Messages())
            reported += m.find("missing or unreadable") != std::string::npos;
        EXPECT_EQ(reported, 1) << "reported once, not at every question";
    }
}

TEST_F(VantrelManagerTest, InitSeedsTheGeneratorAndCopiesTheSettings) {
    WriteConfig(true, {{"gravity2D", {{"x", 0}, {"y", 0}}}, {"showStats", true}});
    StartEngine();
    VantrelManager::Init(12345);
    // A separate generator with the same seed supplies the expected first number, so a draw from
    // the shared one during Init would show up here too.
    FSRandom expected(12345);
    EXPECT_EQ(FSRandom::Instance().Next(), expected.Next());
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->UseVantrelPhysicsEngine());
    EXPECT_TRUE(m->ShowStats());
    EXPECT_EQ(m->Gravity(), Vector2d::zeroVector);
    EXPECT_EQ(m->GetWorld()->Gravity(), Vector2d::zeroVector);

    // A second battle replaces the first.
    VantrelManager::Init(1);
    EXPECT_NE(Physics2DWorldManager::instance, nullptr);
    EXPECT_EQ(Physics2DWorldManager::instance->GetWorld()->BodyCount(), 0u);
}

TEST_F(VantrelManagerTest, LayerMatrixRefusesIgnoredPairsInEitherOrder) {
    nlohmann::json matrix(VantrelConfig::COLLISION_TOGGLES, false);
    // One flag is set, for (1, 3) at index 33 + 2 = 35; the objects below then ask with the larger
    // layer first.
    matrix[static_cast<size_t>(VantrelConfig::FlagIndex(1, 3))] = true;
    WriteConfig(false, {{"physics2DIgnoreMatrix", matrix}});
    StartEngine();
    EXPECT_FALSE(LayerCollisionMatrix::CollisionEnabled(1, 3));
    EXPECT_FALSE(LayerCollisionMatrix::CollisionEnabled(3, 1));
    EXPECT_TRUE(LayerCollisionMatrix::CollisionEnabled(1, 2));
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->SetLayer(3);
    b->SetLayer(1);
    EXPECT_FALSE(LayerCollisionMatrix::CollisionEnabled(a, b));
}

TEST_F(VantrelManagerTest, StatisticsPutTheOverlayOnTheMainCameraWhichListsContacts) {
    WriteConfig(true, {{"showStats", true}});
    StartEngine([] { GameObject::Create(FSDebugDrawComponent::MainCameraName); });
    // Init runs twice on the same camera: the second run must find the overlay already there and
    // add no other.
    VantrelManager::Init(0);
    VantrelManager::Init(0);
    GameObject* camera = GameObject::Find(FSDebugDrawComponent::MainCameraName);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetComponents<FSDebugDrawComponent>().size(), 1u);

    GameObject* crate = GameObject::Create("crate");
    GameObject* trigger = BodyBehaviourFactory::AddTriggerChild(crate, {}, FSQuaternion::identity,
                                                                PhysicsLayer::DropBox, FInt(2), 3);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->name(), "trigger");
    EXPECT_EQ(trigger->GetComponent<FSCircleCollider2D>()->CurrentBody()->CollisionGroup(), 3);
    GameObject* hero = GameObject::Create("hero");
    BodyBehaviourFactory::AddRigidbody(hero, {FInt(1), FInt(0)}, FSQuaternion::identity,
                                       PhysicsLayer::WarRoleHero, FInt::Zero, true, 1);
    // The engine is switched on, so the step has to run before the overlay is asked: the contact
    // between trigger and hero comes from stepping the world.
    Physics2DWorldManager::instance->UpdateStep();
    EXPECT_EQ(FSDebugDrawComponent::ContactsLine(), "crate_trigger+hero");
    EXPECT_NE(FSDebugDrawComponent::StatisticsLine().find("bodies 2"), std::string::npos);
}

}  // namespace
}  // namespace naval
