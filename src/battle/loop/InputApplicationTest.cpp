// The room set-up of local battles, the local input collector, and input
// application: every special operation, the seat that acts, the records that
// are ignored on every client alike, and the desync sample with its check.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"

namespace naval {
namespace {

using Records = std::vector<std::vector<uint8_t>>;

// The economy's side of the store operations, noted.
class NotedEconomy final : public IBattleEconomy {
  public:
    NotedEconomy() { Install(this); }
    ~NotedEconomy() override { Install(nullptr); }
    void BuyItem(int32_t item, int32_t player) override { Note("BuyItem", item, player); }
    void SellItem(int32_t slot, int32_t player) override { Note("SellItem", slot, player); }
    void BuyShip(int32_t item, int32_t player) override { Note("BuyShip", item, player); }
    bool AddCoin(WarRole& role, int32_t amount) override {
        Note("AddCoin", amount, role.PlayerID());
        return true;
    }
    void Note(const char* what, int32_t a, int32_t player) {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " by " + std::to_string(player));
    }
    std::vector<std::string> calls;
};

HandleClass Special(uint8_t seat, HandleEnum op, uint16_t p1, uint16_t p2, uint16_t dir = 0) {
    HandleClass h;
    h.dirParam.playerIndex = seat;
    h.dirParam.Dir = dir;
    h.specialParam.optType = static_cast<uint8_t>(LockStepTools::OtherOptNum);
    h.specialParam.SpecialEnum = static_cast<uint16_t>(op);
    h.specialParam.param1 = p1;
    h.specialParam.param2 = p2;
    return h;
}

Records Pack(uint8_t seat, const HandleClass& h) {
    return LockStepTools::MyHandle(seat, h.dirParam, h.skillParam, h.specialParam);
}

TEST(RoomSetUpTest, ALocalBattleSeatsSixteenAndSeventeenAndEightRobotsAtTheSpawnRows) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    const IRoomInformation* room = LockStepTools::roomInformation();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->AllPlayerId().size(), 10u);
    EXPECT_EQ(room->AllPlayerId()[0], 16u);
    EXPECT_EQ(room->AllPlayerId()[5], 17u);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    ASSERT_EQ(registry.GetRoleList().size(), 10u);
    // Seat order, team 1 first, each seat on the level's hero row of its rank.
    const Vector2d red[] = {{FInt(19), FInt(9)},
                            {FInt(19), FInt(13)},
                            {FInt(19), FInt(17)},
                            {FInt(19), FInt(21)},
                            {FInt(19), FInt(25)}};
    const Vector2d blue[] = {{FInt(237), FInt(151)},
                             {FInt(237), FInt(147)},
                             {FInt(237), FInt(143)},
                             {FInt(237), FInt(139)},
                             {FInt(237), FInt(135)}};
    for (int32_t seat = 0; seat < 10; ++seat) {
        const WarRole* hero = registry.GetWarRole(seat + 1);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->PlayerID(), static_cast<int32_t>(room->AllPlayerId()[static_cast<size_t>(seat)]));
        EXPECT_EQ(hero->m_Own, seat < 5 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam);
        // The player starts on the gunboat or the sea man; the robots, the opponent's seat among
        // them (nobody plays it), sail any hero ship.
        if (seat == 0) {
            EXPECT_TRUE(hero->GetRoleId() == 1001 || hero->GetRoleId() == 1002) << hero->GetRoleId();
        }
        EXPECT_EQ(hero->IsAI, seat != 0) << seat;
        EXPECT_EQ(room->IsRobot(hero->PlayerID()), seat != 0) << seat;
        const Vector2d want = seat < 5 ? red[seat % 5] : blue[seat % 5];
        EXPECT_EQ(hero->GetPoint2d(), want) << seat;
    }
    EXPECT_EQ(registry.GetProtagonistIndex(), 1);
    EXPECT_EQ(WarAPI::Points().SpringPos, Vector3d(FInt(9), FInt::Zero, FInt(9)));
    EXPECT_EQ(WarAPI::Points().ProtagonistPos2, Vector3d(FInt(237), FInt::Zero, FInt(151)));
}

TEST(RoomSetUpTest, TheTutorialLevelIsOneAgainstOneOnShips1002And1004) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true, .warLevel = 2});
    world.Start();
    const WarRoleMgr& registry = WarRoleMgr::GetInstance();
    ASSERT_EQ(registry.GetRoleList().size(), 2u);
    EXPECT_EQ(registry.GetWarRole(1)->GetRoleId(), 1002);
    EXPECT_EQ(registry.GetWarRole(1)->PlayerID(), 16);
    EXPECT_EQ(registry.GetWarRole(2)->GetRoleId(), 1004);
    EXPECT_EQ(registry.GetWarRole(2)->PlayerID(), 17);
    // No seat drew a ship: the two units' AI slots are all the draws of the room set-up.
    EXPECT_EQ(RoomManager::GetShipId(1004), 1004);
}

// Who sails the two seats of the local room that the room does not draw as robots: the player his
// own unless nobody can play it (no input), a robot the opponent's, both players' seats on the
// tutorial level; a playback seats them as its recording says, whatever its input.
TEST(RoomSetUpTest, ARobotSailsEveryLocalSeatThatNobodyPlays) {
    struct Case {
        const char* name;
        int level;
        bool played;
        std::optional<std::pair<bool, bool>> recorded;
        bool ownRobot;
        bool opponentRobot;
    };
    const Case cases[] = {
        {"window", 1, true, std::nullopt, false, true},
        {"headless", 1, false, std::nullopt, true, true},
        {"headless on level 3", 3, false, std::nullopt, true, true},
        {"tutorial", 2, true, std::nullopt, false, false},
        {"tutorial headless", 2, false, std::nullopt, false, false},
        {"recording of an older client", 1, true, std::pair{false, false}, false, false},
        {"recording of a window", 1, true, std::pair{false, true}, false, true},
        {"recording played without input", 3, false, std::pair{false, true}, false, true},
    };
    const bool played = RoomManager::ownSeatPlayed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LogCapture log;
        RoomManager::ownSeatPlayed = c.played;
        RoomManager::recordedRobots = c.recorded;
        testing::LoopWorld world({.noServer = true, .warLevel = c.level});
        world.Start();
        RoomManager::ownSeatPlayed = played;
        RoomManager::recordedRobots.reset();
        const IRoomInformation* room = LockStepTools::roomInformation();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->IsRobot(16), c.ownRobot);
        EXPECT_EQ(room->IsRobot(17), c.opponentRobot);
        const WarRoleMgr& registry = WarRoleMgr::GetInstance();
        for (const int32_t index : registry.GetHeroList()) {
            const WarRole* hero = registry.GetWarRole(index);
            ASSERT_NE(hero, nullptr);
            if (hero->PlayerID() == 16) {
                EXPECT_EQ(hero->IsAI, c.ownRobot);
            }
            if (hero->PlayerID() == 17) {
                EXPECT_EQ(hero->IsAI, c.opponentRobot);
            }
        }
        // The own seat is the protagonist's whoever sails it.
        EXPECT_EQ(registry.GetProtagonistIndex(), 1);
    }
}

// A headless run seats a robot at the own seat only when nothing plays it: no input and no controls
// of its own; the set-up's default is back after the run.
TEST(RoomSetUpTest, AHeadlessRunGivesTheOwnSeatToARobotWhenNothingPlaysIt) {
    struct Case {
        const char* name;
        bool input;
        bool ownSeatPlayed;
        bool ownRobot;
    };
    for (const Case& c : {Case{"nothing plays it", false, false, true}, Case{"an input", true, false, false},
                          Case{"a window's controls", false, true, false}}) {
        SCOPED_TRACE(c.name);
        testing::LogCapture log;
        ScriptedInput input(ScriptedInput::Wander());
        HeadlessBattleOptions o;
        o.dataDir = testing::LoopSourceDir() / "data";
        o.frames = 2;
        o.input = c.input ? &input : nullptr;
        o.ownSeatPlayed = c.ownSeatPlayed;
        std::optional<bool> ownRobot, opponentRobot;
        o.onStart = [&] {
            const IRoomInformation* room = LockStepTools::roomInformation();
            ownRobot = room->IsRobot(16);
            opponentRobot = room->IsRobot(17);
        };
        ASSERT_TRUE(RunHeadlessBattle(o).started);
        EXPECT_EQ(ownRobot, c.ownRobot);
        EXPECT_EQ(opponentRobot, true);
        EXPECT_TRUE(RoomManager::ownSeatPlayed);
    }
}

// Every war level's robots sail every hero ship of the unit table in each battle, the fleet level
// giving no team a ship twice; the open sea and the isles deal one deck to both teams; on the open
// sea a player who chose no ship starts on the gunboat or the sea man.
TEST(RoomSetUpTest, EachLevelDrawsItsRobotsShipsFromItsOwnLineUp) {
    struct Case {
        int level;
        std::set<int32_t> players;
        bool distinctPerTeam;
        bool everyShipSails;
    };
    const std::set<int32_t> every = {1000, 1001, 1002, 1003, 1004, 1005};
    for (const Case& c : {Case{1, {1001, 1002}, false, true}, Case{3, every, false, true},
                          Case{4, every, true, true}}) {
        testing::LogCapture log;
        testing::LoopWorld world({.noServer = true, .warLevel = c.level});
        world.Start();
        const std::vector<int32_t> heroes = RoomManager::HeroShips();
        EXPECT_EQ(std::set<int32_t>(heroes.begin(), heroes.end()), every);
        const WarRoleMgr& registry = WarRoleMgr::GetInstance();
        ASSERT_EQ(registry.GetRoleList().size(), 10u) << c.level;
        std::set<int32_t> sailed;
        for (int32_t team = 0; team < 2; ++team) {
            std::set<int32_t> own;
            for (int32_t seat = 0; seat < 5; ++seat) {
                const WarRole* hero = registry.GetWarRole(team * 5 + seat + 1);
                ASSERT_NE(hero, nullptr);
                const std::set<int32_t>& allowed = hero->IsAI ? every : c.players;
                EXPECT_TRUE(allowed.count(hero->GetRoleId())) << c.level << ": " << hero->GetRoleId();
                own.insert(hero->GetRoleId());
                if (hero->IsAI || c.everyShipSails) sailed.insert(hero->GetRoleId());
            }
            if (c.distinctPerTeam) {
                EXPECT_EQ(own.size(), 5u) << "level " << c.level << ", team " << team;
            }
        }
        // Eight robots on two ships would be the old open sea.
        EXPECT_GT(sailed.size(), 2u) << c.level;
        if (c.everyShipSails) {
            EXPECT_EQ(sailed, every) << "level " << c.level;
        }
    }
}

// A player without a ship of their own draws the starter ships only on the open sea; a robot there
// draws from every hero ship, as everybody does on the other levels.
TEST(RoomSetUpTest, OnlyAPlayerOnTheOpenSeaStartsOnTheStarterShips) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true, .warLevel = 1});
    world.Start();
    const std::vector<int32_t> heroes = RoomManager::HeroShips();
    struct Case {
        int level;
        bool robot;
        std::set<int32_t> want;
    };
    for (const Case& c :
         {Case{1, false, {1001, 1002}}, Case{1, true, std::set<int32_t>(heroes.begin(), heroes.end())},
          Case{3, false, std::set<int32_t>(heroes.begin(), heroes.end())}}) {
        RoomManager::ShipDraw draw(c.level);
        std::set<int32_t> drawn;
        for (int k = 0; k < 200; ++k) drawn.insert(draw.Next(0, c.robot));
        EXPECT_EQ(drawn, c.want) << "level " << c.level << (c.robot ? ", robot" : ", player");
        EXPECT_EQ(draw.Next(1003, c.robot), 1003) << "a chosen ship is kept";
    }
}

// A fleet deal starts over once every ship has been dealt, and a seat's own ship takes no draw.
TEST(RoomSetUpTest, TheFleetDealRepeatsOnlyAfterEveryShip) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true, .warLevel = 4});
    world.Start();
    const std::vector<int32_t> heroes = RoomManager::HeroShips();
    ASSERT_FALSE(heroes.empty());
    RoomManager::ShipDraw draw(4);
    std::set<int32_t> first;
    for (size_t k = 0; k < heroes.size(); ++k) first.insert(draw.Next(0));
    EXPECT_EQ(first, std::set<int32_t>(heroes.begin(), heroes.end()));
    EXPECT_EQ(draw.Next(1003), 1003);
    EXPECT_TRUE(first.count(draw.Next(0)));
}

// The fleet level's second deal holds whatever the first left undealt and repeats none of its own
// ships, whichever ships the first deal gave: a team of five from six ships leaves one out, and the
// other team sails it. A deal for more seats than ships gives every ship.
TEST(RoomSetUpTest, TheSecondFleetDealSailsWhatTheFirstLeftOut) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true, .warLevel = 4});
    world.Start();
    const std::vector<int32_t> heroes = RoomManager::HeroShips();
    const std::set<int32_t> every(heroes.begin(), heroes.end());
    ASSERT_EQ(every.size(), 6u);
    std::set<int32_t> leftOut;
    for (const size_t seats : {size_t{5}, size_t{3}, size_t{6}, size_t{8}}) {
        for (int round = 0; round < 30; ++round) {
            RoomManager::ShipDraw first(4), second(4);
            std::set<int32_t> firstShips, sailed;
            for (size_t k = 0; k < seats; ++k) firstShips.insert(first.Next(0));
            second.Follow(first, seats);
            std::set<int32_t> secondShips;
            for (size_t k = 0; k < std::min(seats, every.size()); ++k) secondShips.insert(second.Next(0));
            EXPECT_EQ(secondShips.size(), std::min(seats, every.size())) << seats << " seats: a repeat";
            sailed = firstShips;
            sailed.insert(secondShips.begin(), secondShips.end());
            if (seats * 2 >= every.size()) {
                EXPECT_EQ(sailed, every) << seats << " seats, round " << round;
            }
            if (seats == 5)
                for (const int32_t ship : every)
                    if (!firstShips.count(ship)) leftOut.insert(ship);
        }
    }
    // The deal is drawn, not fixed: more than one ship is left out of the first team over the rounds.
    EXPECT_GT(leftOut.size(), 1u);
}

// ---- The local input collector ---------------------------------------------------------------

// A window sets this device's controls once the battle has started (its view and HUD come with
// the start): the collector is started then, and the held key sails the ship from the next step.
TEST(LocalControlsTest, ControlsSetOnceTheBattleRunsSailFromTheirFirstStep) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    world.Step(5);
    auto* input = GameObject::Create("InputManager")->AddComponent<InputManager>();
    world.scene->SetInput(input);
    Input::Reset();
    Input::SetKey(KeyCode::D, true);
    const FInt x = hero->GetPoint2d().x;
    world.Step(30);
    EXPECT_GT(hero->GetPoint2d().x, x + FInt(2)) << "the held key did not sail the ship east";
    // Set again, the running collector is not started over: its queued operation still goes out.
    input->SetOtherParam(static_cast<int32_t>(HandleEnum::BuyItem), 5002, hero->PlayerID());
    world.scene->SetInput(input);
    EXPECT_EQ(input->PendingOperations(), 1u);
    Input::Reset();
    world.scene->SetInput(nullptr);
}

class InputCollectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.Start();
        GameObject* go = GameObject::Create("InputManager");
        input = go->AddComponent<InputManager>();
        input->joystick = &stick;
        world.scene->SetInput(input);
        input->Init();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        world.scene->SetInput(nullptr);
    }
    WarRole* Hero() { return WarRoleMgr::GetInstance().GetSelf(); }

    testing::LogCapture log;
    testing::LoopWorld world{{.noServer = true}};
    VirtualJoystick stick;
    InputManager* input = nullptr;
};

TEST_F(InputCollectorTest, AnglesAndKeysGiveTheirDirectionCodes) {
    const std::pair<double, int> angles[] = {{0.0, 1},    {10.9, 1},   {11.0, 2},
                                             {340.9, 16}, {341.0, 17}, {359.9, 17}};
    for (const auto& [angle, code] : angles) EXPECT_EQ(InputManager::DirCodeOfAngle(angle), code) << angle;

    const struct {
        std::vector<KeyCode> keys;
        int code;
    } keys[] = {{{KeyCode::W}, 5},
                {{KeyCode::W, KeyCode::D}, 3},
                {{KeyCode::D}, 1},
                {{KeyCode::S, KeyCode::A}, 11},
                {{}, 0}};
    for (const auto& c : keys) {
        Input::Reset();
        for (const KeyCode k : c.keys) Input::SetKey(k, true);
        EXPECT_EQ(input->SetDir().Dir, c.code);
    }
    // The tutorial level ignores the keyboard.
    Input::Reset();
    Input::SetKey(KeyCode::W, true);
    Constant::WarlevelId = 2;
    EXPECT_EQ(input->SetDir().Dir, 0);
    Constant::WarlevelId = 1;

    // A drag of the on-screen stick at 341 degrees: code 17, the hero heading 352 degrees.
    Input::Reset();
    Input::BeginFrame();
    Input::TouchDown(3, {200.0f, 200.0f});
    stick.Update();
    Input::BeginFrame();
    const double rad = 341.0 * 3.14159265358979 / 180.0;
    Input::TouchMove(3, {200.0f + 80.0f * static_cast<float>(std::cos(rad)),
                         200.0f + 80.0f * static_cast<float>(std::sin(rad))});
    stick.Update();
    ASSERT_TRUE(stick.touching());
    world.Step();
    EXPECT_EQ(world.scene->NoteDirList.back(), 17);
    WarRole* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->force, hero->DirectionOf(17));
    const Vector2d v = hero->GetUnit()->Bounding->Velocity();
    EXPECT_GT(v.x, FInt::Zero);
    EXPECT_LT(v.y, FInt::Zero);
    // With the widget disabled no direction goes out.
    input->joystickEnabled = false;
    EXPECT_EQ(input->SetDir().Dir, 0);
}

TEST_F(InputCollectorTest, QueuedActionsGoOnePerRecordAndNoneIsLost) {
    std::vector<std::pair<uint32_t, uint16_t>> applied;
    std::vector<std::pair<uint32_t, uint16_t>> casts;
    SceneObjSprite::Handlers().DoHandle = [&](const SpecialParam& s, WarRole&) {
        applied.emplace_back(BattleSession::Current().StepCount, s.SpecialEnum);
    };
    SceneObjSprite::Handlers().PlaySkill = [&](const SkillParam& s, WarRole&) {
        casts.emplace_back(BattleSession::Current().StepCount, s.SkillKeyIndex);
    };
    world.Step();
    const uint32_t next = BattleSession::Current().StepCount + 1;
    // A skill and a purchase in one step travel together; a second purchase goes one step later.
    input->SetSkillParam(2005, 90, 0);
    input->SetOtherParam(1, 7001, 16);
    input->SetOtherParam(3, 5003, 16);
    world.Step();
    EXPECT_EQ(input->SendCount, 2);
    world.Step();
    EXPECT_EQ(input->SendCount, 2);
    world.Step();
    EXPECT_EQ(input->SendCount, 0);
    EXPECT_EQ(casts, (std::vector<std::pair<uint32_t, uint16_t>>{{next, 2005}}));
    EXPECT_EQ(applied, (std::vector<std::pair<uint32_t, uint16_t>>{{next, 1}, {next + 1, 3}}));
}

TEST_F(InputCollectorTest, TheOwnConfirmedInputsAreFoundInTheSendLog) {
    input->NoteDir = {5, 5, 3};
    input->NoteVector3s.assign(3, Vector3d());
    LockStepSDKManager* driver = world.Driver();
    ASSERT_NE(driver, nullptr);
    std::vector<int32_t> indices;
    for (const uint16_t dir : {5, 5, 3}) {
        Frame f;
        HandleClass h;
        h.dirParam.Dir = dir;
        f.HandleClasses.push_back(h);
        driver->CheckInputOffset(f);
        indices.push_back(driver->StepIndex_Input);
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(driver->NoteDirList, (std::vector<uint16_t>{5, 5, 3}));
}

// ---- Input application ------------------------------------------------------------------------

TEST(InputApplicationTest, EverySpecialOperationReachesItsHandlerForTheSendingSeat) {
    // Skills are learnt in the normal mode: under the mixed mode a ship skill follows its
    // owner's experience level.
    struct NormalSkillMode {
        NormalSkillMode() { SkillModule::Mode = SkillMode::Normal; }
        ~NormalSkillMode() { SkillModule::Mode = SkillMode::MixSkill; }
    } mode;
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    // In place of the battle's own economy once the room is set up.
    NotedEconomy economy;
    std::vector<std::string> signals;
    SceneObjSprite::Handlers().PlayerSignal = [&](int32_t s, int32_t player) {
        signals.push_back(std::to_string(s) + " by " + std::to_string(player));
    };
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    // At level 1 the first skill rises to level 1 at most.
    hero->GetUnit()->UpLevel(1);
    const int32_t skill = hero->Skill()->USLevels().front().Id;
    const int32_t level = hero->Skill()->GetSkillItem(skill)->Level();
    const auto robot = static_cast<uint16_t>(LockStepTools::roomInformation()->AllPlayerId()[1]);
    // Parameter 2 names another player: the seat that sent the record acts all the same.
    world.scene->SetAllPlayersHandle(
        {Special(0, HandleEnum::BuyItem, 7001, robot), Special(0, HandleEnum::SellItem, 2, robot),
         Special(0, HandleEnum::BuyShip, 5003, robot),
         Special(0, HandleEnum::LearnSkill, static_cast<uint16_t>(skill), robot),
         Special(0, HandleEnum::LearnSkill, static_cast<uint16_t>(skill), robot),
         Special(0, HandleEnum::AddCoin, 4999, robot), Special(0, HandleEnum::AddCoin, 5000, robot),
         Special(0, HandleEnum::PlayerSignal0, 2, robot), Special(0, HandleEnum::ReplaceSkill, 1, 2),
         Special(0, HandleEnum::NoHaveHandle, 0, 0)});
    EXPECT_EQ(economy.calls, (std::vector<std::string>{"BuyItem 7001 by 16", "SellItem 2 by 16",
                                                       "BuyShip 5003 by 16", "AddCoin 4999 by 16"}));
    // Learnt once; the second exceeds the level's cap and is refused.
    EXPECT_EQ(hero->Skill()->GetSkillItem(skill)->Level(), level + 1);
    EXPECT_TRUE(log.Has(LogType::Warning, "cannot rise a level now"));
    EXPECT_EQ(signals, (std::vector<std::string>{"2 by 16"}));
}

TEST(InputApplicationTest, ASkillCastThroughARecordRunsTheSkill) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    world.Step(5);
    const int32_t id = hero->Skill()->GetUnitSkillIds().front();
    ASSERT_FALSE(hero->Skill()->SkillInExecution(id, -1, true));
    HandleClass h;
    h.skillParam.optType = static_cast<uint8_t>(LockStepTools::SkillNum);
    h.skillParam.SkillKeyIndex = static_cast<uint16_t>(id);
    h.skillParam.param1 = 90;
    world.scene->SetAllPlayersHandle({h});
    EXPECT_TRUE(hero->Skill()->SkillInExecution(id, -1, true)) << "skill " << id;
}

// Two clients of one room battle fed the same frames; the second also receives a record that
// claims another seat, an operation 9 and a gold grant. Every frame's whole state agrees.
TEST(InputApplicationTest, RecordsThatMustNotActChangeNothingButALogLine) {
    testing::LogCapture log;
    constexpr uint32_t kFrames = 610;
    const auto run = [&](bool withBadRecords, std::vector<SceneObjSprite::NoteStepPosition>* samples) {
        RoomInformation room;
        TeaMemberInfo a, b;
        a.PlayerId = 16;
        b.PlayerId = 70000;
        EXPECT_TRUE(room.SetData(16, 5150, 1, {a}, {b}));
        testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
        world.Start();
        for (uint32_t f = 0; f < kFrames; ++f) {
            HandleClass mine, theirs;
            mine.dirParam.Dir = static_cast<uint16_t>(1 + (f / 20) % 16);
            theirs.dirParam.Dir = static_cast<uint16_t>(1 + (f / 30) % 16);
            Records second = Pack(1, theirs);
            if (withBadRecords && f == 40)
                second = Pack(1, Special(1, HandleEnum::AddCoin, 4999, 16, theirs.dirParam.Dir));
            if (withBadRecords && f == 41)
                second = Pack(1, Special(1, static_cast<HandleEnum>(9), 1, 1, theirs.dirParam.Dir));
            // Seat 1 names seat 0 in its own record.
            if (withBadRecords && f == 42) second = Pack(0, theirs);
            world.Source()->AddFrame(RecordedFrameSource::MakeFrame(f, {Pack(0, mine), second}));
        }
        world.Step(static_cast<int>(kFrames) + 2);
        if (samples != nullptr) *samples = world.scene->NoteStepPositionList;
        return world.hashes;
    };
    std::vector<SceneObjSprite::NoteStepPosition> samples;
    const std::vector<uint64_t> clean = run(false, &samples);
    const std::vector<uint64_t> again = run(false, nullptr);
    const std::vector<uint64_t> bad = run(true, nullptr);
    ASSERT_GE(clean.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(clean, again);
    ASSERT_EQ(bad.size(), clean.size());
    for (size_t f = 0; f < clean.size(); ++f) ASSERT_EQ(bad[f], clean[f]) << "frame " << f;
    EXPECT_TRUE(log.Has(LogType::Warning, "gold grants exist in local battles only"));
    EXPECT_TRUE(log.Has(LogType::Warning, "special operation 9 of player 70000 ignored"));
    EXPECT_TRUE(log.Has(LogType::Warning, "names seat 0"));
    // The desync samples: frames 1, 302 and 603 of a networked battle, keys 0, 30 and 60.
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].StepCount, 0);
    EXPECT_EQ(samples[1].StepCount, 30);
    EXPECT_EQ(samples[2].StepCount, 60);
}

TEST(InputApplicationTest, TheDesyncCheckComparesWithTheLocalSample) {
    testing::LogCapture log;
    std::vector<std::string> tips;
    RoomInformation room;
    TeaMemberInfo a;
    a.PlayerId = 16;
    ASSERT_TRUE(room.SetData(16, 5151, 1, {a}, {}));
    testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
    world.Start();
    SceneObjSprite::Handlers().ShowMessage = [&](const std::string& t) { tips.push_back(t); };
    for (uint32_t f = 0; f < 3; ++f)
        world.Source()->AddFrame(RecordedFrameSource::MakeFrame(f, {Pack(0, HandleClass{}), {}}));
    world.Step(5);
    ASSERT_EQ(world.scene->NoteStepPositionList.size(), 1u);
    const uint16_t sum = world.scene->NoteStepPositionList[0].Position;
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    world.scene->DoHandle(Special(0, HandleEnum::CheckPosition, 0, sum).specialParam, *hero);
    EXPECT_TRUE(tips.empty());
    world.scene->DoHandle(
        Special(0, HandleEnum::CheckPosition, 0, static_cast<uint16_t>(sum + 1)).specialParam, *hero);
    world.scene->DoHandle(Special(0, HandleEnum::CheckPosition, 99, sum).specialParam, *hero);
    EXPECT_EQ(tips, (std::vector<std::string>{"...", "无同步数据"}));
    EXPECT_TRUE(log.Has(LogType::Error, "不同步了"));
    EXPECT_TRUE(log.Has(LogType::Error, "无同步数据:99,当前:"));
    SceneObjSprite::Handlers().ShowMessage = nullptr;
}

}  // namespace
}  // namespace naval
