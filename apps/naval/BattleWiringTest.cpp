// The battle wired into the client as the lobby loads it: from the harbour, behind the loading
// window, into the tutorial's scene with the battle's view, headless. The scene is built while the
// harbour is still the active scene, so what the battle scene looks up by name must be its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "BattleWiring.h"
#include "app/contexts/AppSignals.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/LoadingWindowView.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowKeys.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/IBattleSounds.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/economy/WeaponItem.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxItem.h"
#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/IVisionView.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/ITopUI.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/sound/BattleSounds.h"
#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/audio/NarratorMgr.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/services/TableServices.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/audio/AudioSystem.h"
#include "platform/di/Context.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/battle/bars/TopUI.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/skills/SkillAimTips.h"

namespace naval {
namespace {

// What a battle reads of the game's data besides the harbour's, and the sounds it plays.
void CopyBattleData(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const char* sub : {"ActionConfig", "Effects", "MapWalls", "Music"})
        fs::copy(testing::AppSourceData() / sub, to / sub, fs::copy_options::recursive);
    fs::copy_file(testing::AppSourceData() / "VantrelGlobalConfig.json", to / "VantrelGlobalConfig.json");
}

class BattleWiringTest : public testing::AppFixture {
  protected:
    BattleWiringTest() {
        // The battle reads more of the game's data than the harbour.
        namespace fs = std::filesystem;
        CopyBattleData(data_.path());
        Screen::SetResolution(1280, 720);
        // The client reads the sound rows from the tables.
        TableServices::Connect();
        InstallBattle();
        SetBattleViewShown(true);
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    }
    ~BattleWiringTest() override {
        SetBattleViewShown(false);
        Constant::WarlevelId = 1;
        RoomManager::drawRoomId = false;
        TableServices::Disconnect();
    }

    // The tutorial's scene, loaded as the lobby loads it after a new role's login.
    void LoadTutorialBehindTheLoadingWindow() {
        Context::FirstContext()->injectionBinder().GetInstance<LoadSceneSignal>()->Dispatch("NoviceGuide",
                                                                                            true, FInt::One);
        ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "NoviceGuide"; }));
    }

    static GameObject* Root(const std::string& name) {
        for (GameObject* root : Engine::Current()->sceneManager().GetActiveScene()->GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
};

TEST_F(BattleWiringTest, TheBattleSceneHandsItsOwnLoadingCameraBackAndSeesThroughItsOwn) {
    LoadTutorialBehindTheLoadingWindow();
    // The harbour is gone: the only "Camera_Main" left is the battle scene's (the rig may hold it).
    GameObject* loading = GameObject::Find("Camera_Main");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->scene(), Engine::Current()->sceneManager().GetActiveScene());
    Camera* loadingCamera = loading->GetComponent<Camera>();
    ASSERT_NE(loadingCamera, nullptr);
    // Already while the window shows: the scene's "Camera_Main" only clears the screen behind it.
    EXPECT_FALSE(loadingCamera->mainCamera);
    EXPECT_EQ(loadingCamera->cullingMask, 0);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "BattleCamera");
    // The interface camera the bars are placed through is the scene's own.
    EXPECT_NE(Root("UICamera"), nullptr);

    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "BattleCamera");
}

// The battle behind the loading window has not begun: its clock stands and no frame runs until
// the window closes; the first frame follows at once.
TEST_F(BattleWiringTest, TheTutorialsBattleBeginsAsItsLoadingWindowCloses) {
    LoadTutorialBehindTheLoadingWindow();
    const auto shown = [] {
        UIManager* windows = UIManager::Instance();
        // Before the new scene's window manager takes it over the window is still carried.
        return windows == nullptr || windows->IsOpen<LoadingWindowView>();
    };
    ASSERT_TRUE(shown());
    int covered = 0;
    ASSERT_TRUE(FramesUntil([&] {
        if (!shown()) return true;
        ++covered;
        EXPECT_EQ(BattleSession::Current().StepCount, 0u) << "a frame ran under the loading window";
        EXPECT_EQ(Global::CombatTime, 0);
        return false;
    }));
    EXPECT_GT(covered, 5) << "the window was seen over the battle";
    EXPECT_TRUE(log_.Has(LogType::Log, "Loading----------Over"));
    int after = 0;
    ASSERT_TRUE(FramesUntil([&] { return ++after, BattleSession::Current().StepCount > 0; }));
    EXPECT_LE(after, 3) << "the battle waited on after the window closed";
}

// Esc is wired into the harbour and the battle scenes; only a battle has something to do when no
// window is left to close (its settings).
TEST_F(BattleWiringTest, EscIsWiredIntoTheHarbourAndIntoABattleWithItsFallback) {
    GameObject* harbourKeys = GameObject::Find("WindowKeys");
    ASSERT_NE(harbourKeys, nullptr);
    ASSERT_NE(harbourKeys->GetComponent<WindowKeys>(), nullptr);
    EXPECT_FALSE(harbourKeys->GetComponent<WindowKeys>()->fallback);
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    GameObject* keys = GameObject::Find("WindowKeys");
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->GetComponent<WindowKeys>(), nullptr);
    EXPECT_TRUE(keys->GetComponent<WindowKeys>()->fallback);
}

// The client's local room (the tutorial's) is drawn for its battle: the battle's room and seed
// are that id, never a fixed one.
TEST_F(BattleWiringTest, TheTutorialsLocalRoomIdIsDrawnForItsBattle) {
    RoomManager::roomId = 103;
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([] { return WarRoleMgr::GetInstance().GetSelf() != nullptr; }));
    const IRoomInformation* room = LockStepTools::roomInformation();
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->RoomId(), 100000u);
    EXPECT_LE(room->RoomId(), 2147483646u);
    EXPECT_EQ(RoomManager::roomId, room->RoomId());
}

TEST_F(BattleWiringTest, EveryShownBarOfALobbyLoadedBattleSitsOverItsUnitsScreenPoint) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    // Some seconds of battle: the bars are made and placed as the roles are drawn.
    Frames(120);
    const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    const TopUIManager* bars = TopUIManager::CurrentInstance();
    const Camera* camera = Camera::main();
    ASSERT_NE(roles, nullptr);
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(roles->GetWarRole(roles->GetProtagonistIndex()), nullptr);
    int checked = 0;
    bool hero = false;
    for (const auto& [index, role] : roles->Roles()) {
        const TopUI* bar = role != nullptr ? bars->Of(role) : nullptr;
        if (bar == nullptr || !bar->show() || !bar->gameObject()->activeInHierarchy()) continue;
        const Vector3 unit =
            camera->WorldToScreenPoint(role->GetRolePos(), Screen::width(), Screen::height());
        if (unit.z <= 0.0f || unit.x < 0.0f || unit.x > 1280.0f || unit.y < 0.0f || unit.y > 720.0f) continue;
        // Straight above the unit, by the bar's offset in the interface's scale.
        const Vector3 at = bar->transform()->position();
        SCOPED_TRACE("role " + std::to_string(index));
        EXPECT_NEAR(at.x, unit.x, 0.5f);
        EXPECT_GE(at.y, unit.y);
        EXPECT_LE(at.y, unit.y + bar->_offSetY + 0.5f);
        ++checked;
        hero = hero || index == roles->GetProtagonistIndex();
    }
    // The own hero is in the middle of the screen, its bar shown.
    EXPECT_TRUE(hero);
    EXPECT_GE(checked, 2);
}

// Every view and sound interface the battle calls, as the client's wiring leaves it in a battle
// scene. A seam at its do-nothing default shows and sounds nothing; one not yet built is marked
// known-missing here, and the mark must go once the wiring installs it.
struct Seam {
    const char* name;
    std::function<bool()> installed;
    bool knownMissing = false;
};

template <class Interface>
bool Replaced() {
    return typeid(Interface::Current()) != typeid(Interface);
}

std::vector<Seam> BattleSeams() {
    // A seam not built yet is listed with its known-missing mark: {"name", Replaced<I>, true}.
    return {
        {"ITopUI", Replaced<ITopUI>},
        {"ISkillAimTips", Replaced<ISkillAimTips>},
        {"IBattleEffects", Replaced<IBattleEffects>},
        {"IWeaponView", Replaced<IWeaponView>},
        {"IDropBoxLook", Replaced<IDropBoxLook>},
        {"IRoleView", Replaced<IRoleView>},
        {"IVisionView", Replaced<IVisionView>},
        {"IOccupyPointView", Replaced<IOccupyPointView>},
        {"minimap alert", [] { return RoleUnitServices::HasMinimapAlert(); }},
        {"IMonsterAreaMiniMap", Replaced<IMonsterAreaMiniMap>},
        {"IMonsterAreaFog", Replaced<IMonsterAreaFog>},
        {"UnitServices", Replaced<UnitServices>},
        {"SkillServices", Replaced<SkillServices>},
        {"BulletManager view",
         [] {
             const BulletManager* bullets = BulletManager::Instance();
             return bullets != nullptr && typeid(bullets->View()) != typeid(IBulletView);
         }},
        {"ISkillEffectsView", Replaced<ISkillEffectsView>},
        // The battle heard: its sound calls, the sound managers' questions about the battle, the
        // narrator started with the battle's map objects, the end-of-battle sound.
        {"IBattleSounds", Replaced<IBattleSounds>},
        {"SoundServices battle answers",
         [] {
             const SoundServices& s = SoundServices::Instance();
             return s.gameMusicRow && s.findRole && s.localPlayerId && s.localCamp && s.battleResult;
         }},
        {"NarratorMgr", [] { return NarratorMgr::GetInstance().m_nCurTime >= 0; }},
        {"game-over music", [] { return static_cast<bool>(LockStepSDKManager::EndHooks().MusicGameOver); }},
        {"analytics start of war",
         [] { return static_cast<bool>(SceneObjSprite::SceneHooks().AnalyticsStartWar); }},
        {"analytics end of war",
         [] { return static_cast<bool>(LockStepSDKManager::EndHooks().AnalyticsEndWar); }},
    };
}

TEST_F(BattleWiringTest, EveryViewAndSoundSeamTheBattleCallsIsInstalled) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    for (const Seam& seam : BattleSeams()) {
        const bool installed = seam.installed();
        if (seam.knownMissing)
            EXPECT_FALSE(installed) << seam.name << " is installed now: drop its known-missing mark";
        else
            EXPECT_TRUE(installed) << seam.name << " is left at its do-nothing default";
    }
}

TEST_F(BattleWiringTest, ABattleMessageForItsPlayerFloatsOverTheWholeInterface) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    ASSERT_TRUE(FramesUntil([] { return WarAPI::GetProtagonist() != nullptr; }));
    const std::string text = "脱离战斗后可使用商店";
    SceneObjSprite::Handlers().ShowMessage(text);
    Frames(2);
    std::vector<UiDrawItem> items;
    Canvas::CollectDrawList(items);
    int shown = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (auto* t = dynamic_cast<Text*>(items[static_cast<std::size_t>(i)].graphic);
            t != nullptr && t->text() == text)
            shown = i;
    ASSERT_GE(shown, 0) << "the message is not drawn";
    // Only the message's own box may follow it.
    for (std::size_t i = static_cast<std::size_t>(shown) + 1; i < items.size(); ++i) {
        bool ownBox = false;
        for (Transform* p = items[i].graphic->transform(); p != nullptr; p = p->parent())
            ownBox = ownBox || p->gameObject()->name() == "ShowMessageManager";
        EXPECT_TRUE(ownBox) << items[i].graphic->gameObject()->name() << " is drawn over the message";
    }
}

// The analytics file's custom events, in order.
std::vector<std::string> AnalyticsEvents(const std::filesystem::path& file) {
    std::vector<std::string> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("op", "") == "event")
            events.push_back(record.value("eventId", ""));
    }
    return events;
}

// The analytics file's custom events with their parameters, in order.
std::vector<nlohmann::json> AnalyticsRecords(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("op", "") == "event") records.push_back(std::move(record));
    }
    return records;
}

TEST_F(BattleWiringTest, TheWarsStartNamesItsLevelAndOnlyTheOwnPlayersReturnToBaseIsSent) {
    testing::TempDir out;
    analytics::RecordingAnalytics analytics(out.path() / "analytics.jsonl");
    MetrovaMgr::SetService(&analytics);
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    WarRole* own = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(own, nullptr);
    // Another role goes home first: no event for it; then the own hero.
    WarRole* other = nullptr;
    for (const int32_t index : WarRoleMgr::GetInstance().GetHeroList()) {
        WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
        if (r != nullptr && r != own && r->GetUnit() != nullptr && r->GetUnit()->Bounding != nullptr) other = r;
    }
    ASSERT_NE(other, nullptr);
    other->BackBase();
    own->BackBase();
    const std::vector<nlohmann::json> records = AnalyticsRecords(analytics.file());
    std::vector<std::string> sent;
    for (const nlohmann::json& r : records) {
        sent.push_back(r.value("eventId", ""));
        if (sent.back() == "Event_StartWar") {
            EXPECT_EQ(r["parameters"].value("Event_Key_CurrSceneID", -1), Constant::WarlevelId) << r.dump();
        }
        if (sent.back() == "Event_BackHome") {
            EXPECT_EQ(r["parameters"].value("Event_Key_BackHome", ""), "回城") << r.dump();
        }
    }
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Event_StartWar"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Event_BackHome"), 1);
    MetrovaMgr::SetService(nullptr);
}

TEST_F(BattleWiringTest, ALobbyLoadedBattleSendsItsWarsStartAndHearsItsNarrator) {
    testing::TempDir out;
    analytics::RecordingAnalytics analytics(out.path() / "analytics.jsonl");
    MetrovaMgr::SetService(&analytics);
    AudioSystem::ClearPlayed();
    LoadTutorialBehindTheLoadingWindow();
    // The narrator's first line is due at once: the first half-second job plays it.
    EXPECT_TRUE(FramesUntil([] { return AudioSystem::PlayedCount("Narrator_Welcome") > 0; }))
        << "the narrator's welcome was not heard";
    const std::vector<std::string> events = AnalyticsEvents(analytics.file());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Event_StartWar"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Event_EndWar"), 0);
    MetrovaMgr::SetService(nullptr);
}

// A whole local battle set up as the client shows it in a window (the battle scenes' HUD and the
// battle's view), here without a display: what it plays reaches the sound output's record, and the
// analytics file holds the war's start and its end.
class LocalBattleSoundTest : public testing::AppFixture {
  protected:
    LocalBattleSoundTest() {
        CopyBattleData(data_.path());
        Screen::SetResolution(1280, 720);
        TableServices::Connect();
        MetrovaMgr::SetService(&analytics_);
        InstallLocalBattleHud(engine_.sceneManager());
        SetBattleViewShown(true);
    }
    ~LocalBattleSoundTest() override {
        SetBattleViewShown(false);
        MetrovaMgr::SetService(nullptr);
        TableServices::Disconnect();
        Constant::WarlevelId = 1;
    }

    testing::TempDir out_;
    analytics::RecordingAnalytics analytics_{out_.path() / "analytics.jsonl"};
};

TEST_F(LocalBattleSoundTest, AWholeBattleIsHeardAndItsWarsStartAndEndReachTheAnalyticsFile) {
    AudioSystem::ClearPlayed();
    // The own hero sails the fixed pattern and, half a minute in, casts its last active skill, as a
    // press of its button sends it: every hero's last skill needs no target and sounds its steps.
    const ScriptedInput::Script pattern = ScriptedInput::Wander();
    bool cast = false;
    ScriptedInput wander([&](uint32_t n) -> std::optional<HandleClass> {
        std::optional<HandleClass> record = pattern(n);
        const WarRole* hero = WarAPI::GetProtagonist();
        const UnitSkill* skills =
            hero != nullptr ? UnitSkillManager::Instance().GetItem(hero->GetRoleId()) : nullptr;
        if (!cast && n >= 900 && record && skills != nullptr && !skills->ActiveSkillIds().empty()) {
            record->skillParam.SkillKeyIndex = static_cast<uint16_t>(skills->ActiveSkillIds().back());
            cast = true;
        }
        return record;
    });
    HeadlessBattleOptions run;
    // A room whose battle ends in about five minutes with heroes sunk and revived; the bound only keeps a
    // changed battle finite.
    run.warLevel = 1;
    run.roomId = 38;
    run.frames = 16000;
    run.input = &wander;
    run.hashEveryFrame = false;
    run.frameSeconds = 1.0f / 30.0f;
    ShowLocalBattle(run, true);
    // Which sounds played over the battle, and the first frame each was heard at.
    std::map<std::string, std::int64_t> firstHeard;
    std::map<std::string, int> heardAtAPlace;
    std::uint64_t seen = AudioSystem::Played().empty() ? 0 : AudioSystem::Played().back().seq;
    // The own hero's highest level: each level above the first is one level-up heard.
    int32_t ownLevel = 1;
    run.onRendered = [&] {
        if (const WarRole* hero = WarAPI::GetProtagonist()) ownLevel = std::max(ownLevel, hero->Level());
        // The record keeps the latest voices: read what came since the last frame.
        for (const PlayedSound& p : AudioSystem::Played())
            if (p.seq > seen) {
                firstHeard.emplace(p.clip, p.frame);
                if (p.positional) ++heardAtAPlace[p.clip];
            }
        if (!AudioSystem::Played().empty()) seen = AudioSystem::Played().back().seq;
    };
    const HeadlessBattleResult r = RunHeadlessBattle(run);
    ASSERT_TRUE(r.started);
    std::string heard;
    for (const auto& [clip, count] : AudioSystem::PlayedCounts())
        heard += " " + clip + "=" + std::to_string(count);
    SCOPED_TRACE("heard:" + heard);
    ASSERT_TRUE(r.gameOver) << "the battle did not end in " << run.frames << " frames";

    // The battle's own sounds through the client's sound: the own hero's level-up (heard on its
    // own client only), a hero's sinking and revival where they happen, soldiers and buildings
    // going down, the win or loss at the end, and the narrator's lines on the combat clock.
    ASSERT_TRUE(r.census.has_value());
    ASSERT_GT(ownLevel, 1) << "the own hero never levelled up";
    ASSERT_GT(r.census->Count(CensusCount::HeroRevivals), 0) << "no hero died and came back";
    EXPECT_EQ(AudioSystem::PlayedCount("Effect_LevelUp"), static_cast<std::uint64_t>(ownLevel - 1));
    EXPECT_EQ(AudioSystem::PlayedCount("Effect_HeroSink"),
              static_cast<std::uint64_t>(r.census->Count(CensusCount::HeroDeaths)));
    EXPECT_EQ(AudioSystem::PlayedCount("Effect_Revive"),
              static_cast<std::uint64_t>(r.census->Count(CensusCount::HeroRevivals)));
    EXPECT_EQ(heardAtAPlace["Effect_Revive"], r.census->Count(CensusCount::HeroRevivals));
    // The skill's charge (row 40, the only positional use of the button's clip) is its step sound.
    ASSERT_TRUE(cast);
    EXPECT_GT(heardAtAPlace["Effect_Button"], 0) << "the skill's step sound was not heard";
    for (const char* clip : {"Effect_Splash", "Effect_Explosion", "Narrator_Welcome", "Narrator_Soldiers",
                             "Narrator_Monsters", "Narrator_Points"})
        EXPECT_GT(AudioSystem::PlayedCount(clip), 0u) << clip << " was never heard";
    const WarRoleOwn own = SceneObjSprite::playRolyOwn;
    const char* end = r.defeated == own ? "Effect_Defeat" : "Effect_Success";
    EXPECT_EQ(AudioSystem::PlayedCount(end), 1u) << end;
    // The narrator speaks in its order, and the end sound comes last of all these.
    ASSERT_TRUE(firstHeard.count("Narrator_Welcome") && firstHeard.count("Narrator_Points") &&
                firstHeard.count(end));
    EXPECT_LT(firstHeard["Narrator_Welcome"], firstHeard["Narrator_Soldiers"]);
    EXPECT_LT(firstHeard["Narrator_Soldiers"], firstHeard["Narrator_Monsters"]);
    EXPECT_LT(firstHeard["Narrator_Monsters"], firstHeard["Narrator_Points"]);
    EXPECT_LT(firstHeard["Narrator_Points"], firstHeard[end]);
    // The battle's music plays, ticked by the battle (no harbour started it).
    EXPECT_GT(AudioSystem::PlayedCount("BGM_Battle"), 0u);

    const std::vector<std::string> events = AnalyticsEvents(analytics_.file());
    const auto start = std::find(events.begin(), events.end(), "Event_StartWar");
    const auto finish = std::find(events.begin(), events.end(), "Event_EndWar");
    ASSERT_NE(start, events.end());
    ASSERT_NE(finish, events.end());
    EXPECT_LT(start, finish);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Event_StartWar"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Event_EndWar"), 1);
}

// Effects show where the player looks: at the own hero, not far off the screen; and the shots'
// view is the battle's.
TEST_F(BattleWiringTest, EffectsShowWhereTheOwnHeroSailsAndNowhereOffTheScreen) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    Frames(30);
    const WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    const Vector2d at = hero->GetPoint2d();
    EXPECT_TRUE(UnitServices::Current().CanShowEff(at));
    EXPECT_TRUE(UnitServices::Current().CanShowEff(at, Vector2d(FInt(-4000), FInt(-4000))));
    EXPECT_FALSE(UnitServices::Current().CanShowEff(at + Vector2d(FInt(400), FInt(0))));
    EXPECT_FALSE(UnitServices::Current().CanShowEff(Vector2d(FInt(-4000), FInt(-4000)),
                                                    at + Vector2d(FInt(400), FInt(0))));
}

}  // namespace
}  // namespace naval
