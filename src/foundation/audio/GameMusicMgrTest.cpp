/*
 * Drives the one GameMusicMgr, and in the last test NarratorMgr, with small tables and a faked
 * battle put into SoundServices, and reads the outcome mainly from MusicMgr: the current music and
 * the number of active sources in an effect's pool. SetUp installs the services before Init, which
 * already calls one of them. Time passes through Frames; the music tests call Logic after a frame,
 * as fades, track ends and the queue move on over several frames. Loops that wait have a frame
 * cap, so a failure ends the test instead of hanging it.
 */
#include "foundation/audio/GameMusicMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/TimerMgr.h"
#include "foundation/audio/MusicEnum.h"
#include "foundation/audio/NarratorMgr.h"
#include "foundation/audio/SoundTestFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"

namespace naval {
namespace {

constexpr const char* kHarbour = "Music/BGM_Harbour";
constexpr const char* kBattle = "Music/BGM_Battle";
constexpr const char* kBlood = "Music/BGM_WarBlood";
constexpr const char* kSplash = "Music/Effect_Splash";
constexpr const char* kBoom = "Music/Effect_Explosion";
constexpr const char* kWin = "Music/Effect_Success";
constexpr const char* kButton = "Music/Effect_Button";

// A small "GameMusic" table, a narrator table and a battle of a few roles.
class GameMusicMgrTest : public testing::SoundTest {
  protected:
    void SetUp() override {
        testing::SoundTest::SetUp();
        // Two rows share the scene S, so its music is a random pick of two. The rows with an empty
        // scene are reached by id alone, since PlayMusicByScene does not look up an empty name.
        const std::vector<GameMusicRow> rows = {{1, 0, "S", kHarbour, true, 0},
                                                {2, 0, "S", kBattle, true, 0},
                                                {MusicEnum_WarBlood, 0, "", kBlood, false, 0},
                                                {MusicEnum_Effect_Success, 1, "", kWin, false, 0},
                                                {MusicEnum_Effect_Soldier_Die, 1, "", kSplash, false, 1},
                                                {MusicEnum_Effect_Architecture_Die, 1, "", kBoom, false, 1},
                                                {UIMusic_Btn0, 1, "", kButton, false, 0}};
        SoundServices& sv = SoundServices::Instance();
        sv.gameMusicRows = MusicRows(rows);
        // The callbacks outlive this function, so this one holds a copy of the local rows; those
        // that capture the fixture let a test change roles and result later.
        sv.gameMusicRow = [rows](int id) -> std::optional<GameMusicRow> {
            for (const auto& r : rows)
                if (r.MusicTable_Index == id) return r;
            return std::nullopt;
        };
        sv.localPlayerId = [] { return 100; };
        sv.localCamp = [] { return 1; };
        sv.findRole = [this](int id) -> std::optional<SoundRole> {
            auto it = roles.find(id);
            return it == roles.end() ? std::nullopt : std::optional<SoundRole>(it->second);
        };
        sv.battleResult = [this] { return result; };
        sv.noviceGuideInit = [this] { ++guideInits; };
        mgr.Init();
    }
    // The rows service over `rows`, as the tables give it: the rows of the checkpoint asked for.
    static std::function<std::vector<GameMusicRow>(std::string_view)> MusicRows(std::vector<GameMusicRow> rows) {
        return [rows = std::move(rows)](std::string_view checkpoint) {
            std::vector<GameMusicRow> out;
            for (const auto& r : rows)
                if (r.MusicTable_Checkpoint == checkpoint) out.push_back(r);
            return out;
        };
    }
    std::size_t Playing(const char* path) {
        // An effect that was not played yet may have no pool; that counts as zero.
        const TAudioSource* p = MusicMgr::EffectPool(path);
        return p ? p->Actitves.size() : 0;
    }
    static SoundRole Role(int index, int camp, SoundUnitSubType sub, int quality = 0) {
        // The player id is 100 + index, so index 0 is the local player (100); the position has z =
        // 2.
        return {index, 100 + index, camp, true, static_cast<int>(sub), quality, {1, 0, 2}};
    }

    GameMusicMgr& mgr = GameMusicMgr::GetInstance();
    std::map<int, SoundRole> roles;
    int result = 0;
    int guideInits = 0;
};

TEST_F(GameMusicMgrTest, InitMakesTheOneListenerAndSceneMusicIsPickedFromTheScenesRows) {
    GameObject* listener = GameObject::Find("AudioListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetComponent<AudioListener>(), mgr.pCurAudioListener);
    EXPECT_NE(listener->GetComponent<TimerMgr>(), nullptr);
    EXPECT_EQ(guideInits, 1);

    auto* other = GameObject::Create("CameraEar")->AddComponent<AudioListener>();
    mgr.PlayMusicByScene("");
    EXPECT_FALSE(other->enabled());
    EXPECT_TRUE(mgr.pCurAudioListener->enabled());
    // Either row of S may be picked, so both are accepted; the one picked is kept aside to see
    // that the next call changes nothing.
    EXPECT_TRUE(MusicMgr::CurMusicUrl == kHarbour || MusicMgr::CurMusicUrl == kBattle)
        << MusicMgr::CurMusicUrl;
    const std::string before = MusicMgr::CurMusicUrl;
    mgr.PlayMusicByScene("MainIslands");  // no rows: the music stays
    EXPECT_EQ(MusicMgr::CurMusicUrl, before);
}

// Switched off: every listener of the loaded scenes' objects, on inactive objects and children
// too, but the manager's own; a template's (outside every scene) is left alone. A listener added
// later is found by the next request.
TEST_F(GameMusicMgrTest, SceneMusicSwitchesOffEveryOtherListenerOfTheLoadedScenes) {
    auto* plain = GameObject::Create("CameraEar")->AddComponent<AudioListener>();
    GameObject* hidden = GameObject::Create("HiddenEar");
    hidden->SetActive(false);
    auto* onHidden = hidden->AddComponent<AudioListener>();
    GameObject* parent = GameObject::Create("Rig");
    auto* child = GameObject::Create("ChildEar", parent->transform())->AddComponent<AudioListener>();
    // A detached object belongs to no scene and is owned by the unique_ptr, so its root fails the
    // loaded-scene test.
    std::unique_ptr<GameObject> detached = GameObject::CreateDetached("TemplateEar");
    auto* onTemplate = detached->AddComponent<AudioListener>();

    mgr.PlayMusicByScene("");
    const struct {
        const char* what;
        const AudioListener* listener;
        bool enabled;
    } cases[] = {{"the manager's", mgr.pCurAudioListener, true}, {"an active object's", plain, false},
                 {"an inactive object's", onHidden, false},    {"a child's", child, false},
                 {"a template's", onTemplate, true}};
    for (const auto& c : cases) EXPECT_EQ(c.listener->enabled(), c.enabled) << c.what;

    auto* late = GameObject::Create("LateEar")->AddComponent<AudioListener>();
    mgr.PlayMusicByScene("S");
    EXPECT_FALSE(late->enabled());
    EXPECT_TRUE(mgr.pCurAudioListener->enabled());
}

TEST_F(GameMusicMgrTest, DeathSoundsByUnitKindAndTheEnemyPortQueuesMusic) {
    // Camp 1 is the local camp: an own port gets the death sound but queues no music.
    mgr.RoleDieTrigger(Role(3, 1, SoundUnitSubType::Port));  // own port
    EXPECT_EQ(Playing(kBoom), 1u);
    EXPECT_TRUE(mgr.WarBloodQueue.empty());
    mgr.RoleDieTrigger(Role(4, 2, SoundUnitSubType::Port));  // enemy port
    EXPECT_EQ(Playing(kBoom), 2u);
    EXPECT_EQ(mgr.WarBloodQueue, (std::deque<int>{MusicEnum_WarBlood}));
    mgr.RoleDieTrigger(Role(5, 2, SoundUnitSubType::Soldier));
    mgr.RoleDieTrigger(Role(6, 2, SoundUnitSubType::Monster));
    EXPECT_EQ(Playing(kSplash), 2u);
    // Sub type 1 falls in the default branch and a role without a unit returns at once, so the
    // total stays at 2 + 2 = 4.
    SoundRole hero = Role(7, 2, static_cast<SoundUnitSubType>(1));
    mgr.RoleDieTrigger(hero);
    SoundRole noUnit = Role(8, 2, SoundUnitSubType::Tower);
    noUnit.HasUnit = false;
    mgr.RoleDieTrigger(noUnit);
    EXPECT_EQ(Playing(kBoom) + Playing(kSplash), 4u);
    // The z of 2 comes from Role() and shows that the sound is placed where the unit died.
    EXPECT_EQ(MusicMgr::EffectPool(kBoom)->Actitves[0]->gameObject()->transform()->position().z, 2.0f);
}

TEST_F(GameMusicMgrTest, OverTheEffectLimitOnlyLowQualityRolesAreSkipped) {
    roles[7] = Role(7, 2, SoundUnitSubType::Soldier, 1);
    roles[9] = Role(9, 2, SoundUnitSubType::Soldier, 2);
    // Setting the counter saves starting 501 effects. Role 7 has quality 1 and is skipped, role 9
    // has quality 2 and plays, and id 0 is not looked up at all.
    MusicMgr::CurActitveEffectCout = 501;
    GameMusicMgr::effect3D(MusicEnum_Effect_Soldier_Die, 0, 0, 0, 7);
    EXPECT_EQ(Playing(kSplash), 0u);
    GameMusicMgr::effect3D(MusicEnum_Effect_Soldier_Die, 0, 0, 0, 9);
    GameMusicMgr::effect3D(MusicEnum_Effect_Soldier_Die, 0, 0, 0, 0);
    EXPECT_EQ(Playing(kSplash), 2u);
    MusicMgr::CurActitveEffectCout = 500;  // at the limit still plays
    GameMusicMgr::effect3D(MusicEnum_Effect_Soldier_Die, 0, 0, 0, 7);
    EXPECT_EQ(Playing(kSplash), 3u);
    // Rows of another kind, missing rows and negative ids play nothing.
    GameMusicMgr::effect3D(UIMusic_Btn0, 0, 0, 0, 0);
    GameMusicMgr::effect3D(999, 0, 0, 0, 0);
    GameMusicMgr::effect(-1);
    // The button row is an effect with MusicTable_2D 0, which effect3D turns away; 999 has no row.
    EXPECT_EQ(Playing(kButton), 0u);
    // Role id 0 is expected to stop the sources of roles 7 and 9 as well, not just the one started
    // with 0.
    GameMusicMgr::Stop_effect(MusicEnum_Effect_Soldier_Die, 0);
    EXPECT_EQ(Playing(kSplash), 0u);
}

TEST_F(GameMusicMgrTest, ButtonSoundOnlyForTheLocalPlayerWhenAsked) {
    SoundRole mine = Role(0, 1, SoundUnitSubType::Soldier);
    SoundRole theirs = Role(5, 2, SoundUnitSubType::Soldier);
    // The local player is 100: theirs has 105 and a null role has no id, so both stay silent; mine
    // has 100.
    GameMusicMgr::effect(UIMusic_Btn0, true, &theirs);
    GameMusicMgr::effect(UIMusic_Btn0, true, nullptr);
    EXPECT_EQ(Playing(kButton), 0u);
    GameMusicMgr::effect(UIMusic_Btn0, true, &mine);
    GameMusicMgr::effect(UIMusic_Btn0);
    EXPECT_EQ(Playing(kButton), 2u);
}

TEST_F(GameMusicMgrTest, QueuedMusicPlaysToItsEndThenTheSceneMusicReturns) {
    mgr.PlayMusicByScene("");
    Frames(25, 0.1f);  // the scene music plays and a scan has seen it
    ASSERT_FALSE(MusicMgr::bCurActitveMusicOver);

    mgr.AddWarBlood(MusicEnum_WarBlood);
    mgr.Logic();
    EXPECT_TRUE(mgr.bWarBlooding);
    EXPECT_EQ(MusicMgr::CurMusicUrl, kBlood);
    mgr.AddWarBlood(MusicEnum_WarBlood);  // during the sequence: dropped
    EXPECT_TRUE(mgr.WarBloodQueue.empty());
    Frames(1, 0.1f);  // from level 0 the fade switches at once
    mgr.Logic();
    EXPECT_EQ(MusicMgr::GetCurActitveMusic(), kBlood);
    // 40 frames are 4 s, ample for a track of 1.2 s; Logic clears the flag in the first call that
    // sees the track over and the queue empty.
    for (int i = 0; i < 40 && mgr.bWarBlooding; ++i) {
        Frames(1, 0.1f);
        mgr.Logic();
    }
    EXPECT_FALSE(mgr.bWarBlooding);  // the 1.2 s track ended
    EXPECT_TRUE(MusicMgr::CurMusicUrl == kHarbour || MusicMgr::CurMusicUrl == kBattle)
        << MusicMgr::CurMusicUrl;
}

// A change of scene: the loading screen stops the music and nothing plays under it, however long
// it stays; the next scene's music then plays, the same track as before too (a tutorial and the
// harbour after it share theirs).
TEST_F(GameMusicMgrTest, AfterTheLoadingScreensStopTheNextScenesMusicPlaysEvenTheSameTrack) {
    // A single row makes the pick certain, so the track after the stop is the same as before.
    SoundServices::Instance().gameMusicRows = MusicRows({{1, 0, "S", kHarbour, true, 0}});
    mgr.PlayMusicByScene("");
    Frames(25, 0.1f);
    ASSERT_EQ(MusicMgr::GetCurActitveMusic(), kHarbour);

    MusicMgr::Stop_All_Music();  // as the loading screen does
    // 3 s of Logic with the music over: without the bAllMusicStopped check its second branch would
    // start the scene music again.
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.1f);
        mgr.Logic();
    }
    EXPECT_TRUE(MusicMgr::bCurActitveMusicOver);
    EXPECT_EQ(MusicMgr::GetCurActitveMusic(), "") << "music under the loading screen";

    mgr.PlayMusicByScene("");  // the next scene's start
    Frames(25, 0.1f);
    mgr.Logic();
    EXPECT_EQ(MusicMgr::GetCurActitveMusic(), kHarbour);
    EXPECT_FALSE(MusicMgr::bCurActitveMusicOver);
}

// A battle run in a scene of its own asks for its level's music by name: after a fallen port's
// music the level's music comes back, not the running scene's.
TEST_F(GameMusicMgrTest, AfterQueuedMusicTheMusicOfTheSceneThatAskedReturns) {
    // This replaces the lookup by scene alone; the lookup by id from SetUp still finds the queued
    // track.
    SoundServices::Instance().gameMusicRows =
        MusicRows({{1, 0, "S", kHarbour, true, 0}, {2, 0, "Level", kBattle, true, 0}});
    mgr.PlayMusicByScene("Level");  // the active scene is "S"
    Frames(25, 0.1f);
    ASSERT_EQ(MusicMgr::GetCurActitveMusic(), kBattle);
    mgr.AddWarBlood(MusicEnum_WarBlood);
    // The queued track takes over through a fade, so the active music may change some frames after
    // the request; 60 frames allow 6 s.
    for (int i = 0; i < 60 && MusicMgr::GetCurActitveMusic() != kBlood; ++i) {
        Frames(1, 0.1f);
        mgr.Logic();
    }
    ASSERT_EQ(MusicMgr::GetCurActitveMusic(), kBlood);
    for (int i = 0; i < 60 && mgr.bWarBlooding; ++i) {
        Frames(1, 0.1f);
        mgr.Logic();
    }
    ASSERT_FALSE(mgr.bWarBlooding) << "the 1.2 s track ended";
    // The cleared flag means that the level's music has been asked for; 3 s more let it become the
    // active one.
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.1f);
        mgr.Logic();
    }
    EXPECT_EQ(MusicMgr::GetCurActitveMusic(), kBattle);
}

TEST_F(GameMusicMgrTest, GameOverMutesMusicStopsEffectsAndPlaysTheResult) {
    // Both settings are static and may be left over from another test; the value GameOver saves in
    // temp_IsStopMusic depends on them.
    Constant::bStopMusicSystem = false;
    MusicMgr::set_is_music_stop(false);
    GameMusicMgr::effect3D(MusicEnum_Effect_Soldier_Die, 0, 0, 0, 0);
    result = 1;
    mgr.GameOver();
    EXPECT_FALSE(GameMusicMgr::temp_IsStopMusic);
    EXPECT_TRUE(MusicMgr::is_music_stop());
    EXPECT_EQ(Playing(kSplash), 0u);
    EXPECT_EQ(Playing(kWin), 1u);
    // Result 0 has no sound of its own, and the music was left stopped by the first call, so the
    // value saved is now true.
    result = 0;
    mgr.GameOver();
    EXPECT_TRUE(GameMusicMgr::temp_IsStopMusic);
    EXPECT_EQ(Playing(kWin), 0u);
}

TEST_F(GameMusicMgrTest, NarratorLinesPlayOnceWhenDue) {
    int now = 5000;
    // The function refers to the local now, so it is taken out again at the end, before now goes
    // out of scope.
    CommonFunc::SetCombatTimeFunc([&] { return now; });
    SoundServices::Instance().narratorRows = [] {
        return std::vector<NarratorRow>{{1, 0, 1, UIMusic_Btn0},
                                        {2, 0, 2, UIMusic_Btn0},
                                        {3, 3000, 1, UIMusic_Btn0},
                                        {1, 0, 1, UIMusic_Btn0}};
    };
    NarratorMgr& n = NarratorMgr::GetInstance();
    n.Init();
    // Four rows give three lines: the last repeats index 1 and is left out.
    EXPECT_EQ(n.m_pNarratorList.size(), 3u);
    EXPECT_EQ(n.m_nCurTime, 5000);
    // At 500 after the start the two lines set for 0 are due and the one for 3000 is not; at 8000
    // exactly 3000 have passed, which is enough.
    now = 5500;
    n.Logic();
    EXPECT_EQ(Playing(kButton), 1u);  // the type-2 line went without a sound
    EXPECT_EQ(n.m_pNarratorList.size(), 1u);
    now = 8000;
    n.Logic();
    EXPECT_EQ(Playing(kButton), 2u);
    EXPECT_TRUE(n.m_pNarratorList.empty());
    n.Release();
    EXPECT_EQ(n.m_nCurTime, -1);
    CommonFunc::SetCombatTimeFunc({});
}

}  // namespace
}  // namespace naval
