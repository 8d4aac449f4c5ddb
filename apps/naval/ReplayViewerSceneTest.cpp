// The replay viewer's battle after a seek: a seek plays the battle headless and builds the HUD and
// the battle's view at the frame sought. What they show then (every role's drawn parts with their
// layers and camp colours, every shown text of the interface, every role's minimap icon) is what
// a viewer that watched every frame from the start shows at that frame, after seeks backwards
// and forwards; and the battle stands where the live battle stood.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleWiring.h"
#include "ReplayViewerScene.h"
#include "app/testing/AppTestSupport.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {
namespace {

constexpr uint32_t kLiveFrames = 3000;
constexpr uint32_t kGhostFrames = 1300;

std::string Round(float v, float step) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v / step));
    return buf;
}

std::string At(Vector3 p, float step) {
    return Round(p.x, step) + "," + Round(p.y, step) + "," + Round(p.z, step);
}

// What the window shows of the battle, as counted lines ("kind what where" -> how many).
using Picture = std::map<std::string, int>;

// A role's model: each drawn part's name, layer and colour (the parts sway and turn with the
// time drawn: not their places).
void Model(const GameObject& go, const std::string& role, Picture& out) {
    // The wake fades with the motion between drawn frames, which a seek has none of.
    if (!go.activeSelf() || go.name() == "Foam") return;
    if (const auto* r = go.GetComponent<MeshRenderer>(); r != nullptr && r->enabled()) {
        const Color c = r->material() != nullptr ? r->material()->color() : Color{};
        ++out[role + " part " + go.name() + " layer " + std::to_string(go.layer()) + " colour " +
              At({c.r, c.g, c.b}, 0.01f)];
    }
    for (size_t k = 0; k < go.childCount(); ++k) Model(*go.child(k), role, out);
}

// The interface's shown texts, and the capture points' rings.
void Texts(const GameObject& go, Picture& out) {
    if (!go.activeSelf()) return;
    if (go.name().starts_with("OccupyPointProgress")) Model(go, "capture ring", out);
    // Not built again after a seek: the recommended purchases (they come with their next change).
    if (go.name() == "WeaponElement") return;
    if (const auto* t = go.GetComponent<Text>();
        t != nullptr && t->enabled() && !t->text().empty() && !t->text().starts_with("FPS"))
        ++out["text \"" + t->text() + "\" layer " + std::to_string(go.layer()) + " at " +
              At(go.transform()->position(), 1.0f)];
    for (size_t k = 0; k < go.childCount(); ++k) Texts(*go.child(k), out);
}

Picture Look() {
    Picture out;
    for (GameObject* root : Engine::Current()->sceneManager().GetActiveScene()->GetRootGameObjects())
        if (!root->IsDestroyed()) Texts(*root, out);
    const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles != nullptr)
        for (int32_t index : roles->GetRoleList()) {
            const WarRole* role = roles->GetWarRole(index);
            if (role != nullptr && role->gameObject() != nullptr)
                Model(*role->gameObject(), "role " + std::to_string(index), out);
        }
    // Every role's minimap icon (the pings and pins come and go with time).
    const MiniMapController* map = MiniMapController::Current();
    const auto* window = map != nullptr ? dynamic_cast<const MiniMapView*>(map->view) : nullptr;
    if (window != nullptr && roles != nullptr)
        for (int32_t index : roles->GetRoleList()) {
            const WarRole* role = roles->GetWarRole(index);
            const GameObject* go = role != nullptr ? role->gameObject() : nullptr;
            const auto* element = go != nullptr ? go->GetComponent<MiniMapElement>() : nullptr;
            if (element == nullptr || !element->enabled()) continue;
            const auto icon = window->elementIconDict.find(element->id);
            if (icon == window->elementIconDict.end() || icon->second.object == nullptr)
                ++out["no icon for role " + std::to_string(index)];
            else
                ++out["icon " + std::to_string(static_cast<int>(icon->second.type)) + " at " +
                      At(icon->second.object->transform()->localPosition(), 0.5f)];
        }
    return out;
}

// The lines one picture has that the other has not (or not as often).
std::string Difference(const Picture& want, const Picture& got) {
    std::string d;
    for (const auto& [line, n] : want)
        if (auto it = got.find(line); it == got.end() || it->second != n)
            d += "  watched " + std::to_string(n) + "x, rebuilt " +
                 std::to_string(it == got.end() ? 0 : it->second) + "x: " + line + "\n";
    for (const auto& [line, n] : got)
        if (want.count(line) == 0) d += "  rebuilt only " + std::to_string(n) + "x: " + line + "\n";
    return d;
}

class ReplayViewerSceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        files_ = Global::FilesPath;
        dir_ = std::make_unique<testing::TempDir>();
        Global::SetFilesPath(dir_->path().string());
        BattleRunOptions o;
        o.steps = kLiveFrames;
        o.dataDir = testing::AppSourceData();
        ScriptedInput wander(ScriptedInput::Wander());
        live_ = RunRecordedBattle(o, 2026, &wander);
        // The storm sea, where the ghost ship sails on the own side.
        o.warLevel = 4;
        o.steps = kGhostFrames;
        ScriptedInput stormWander(ScriptedInput::Wander());
        ghosts_ = RunRecordedBattle(o, 2026, &stormWander);
    }
    static void TearDownTestSuite() {
        Global::SetFilesPath(files_);
        dir_.reset();
    }

    ReplayViewerSceneTest() : engine_(EngineConfig{testing::AppSourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1280, 720);
        RenderComponents::RegisterAll();
        InstallLocalBattleHud(engine_.sceneManager());
        SetBattleViewShown(true);
    }
    ~ReplayViewerSceneTest() override {
        engine_.sceneManager().Shutdown();
        SetBattleViewShown(false);
        testing::ResetAppStatics();
    }

    std::unique_ptr<ReplaySession> Open(const BattleRunResult& live = live_) {
        ReplaySessionOptions o;
        o.file = live.replayFile;
        o.dataDir = testing::AppSourceData();
        ShowReplayBattle(o, {});
        auto session = std::make_unique<ReplaySession>(o);
        EXPECT_TRUE(session->Open()) << session->Message();
        return session;
    }
    // Rendered frames of a second with no logic frame (a paused viewer): what the frame left
    // settles (a health bar's damage trail, a fade), and the last is the one looked at.
    Picture Drawn() {
        for (int i = 0; i < 30; ++i) engine_.Tick(1.0f / 30.0f);
        return Look();
    }
    static bool AsLive(const ReplaySession& s, const BattleRunResult& live = live_) {
        return s.Frame() > 0 && BattleState::FrameHash() == live.hashes.at(s.Frame() - 1);
    }
    // What a viewer that watched every frame from the start shows at each frame sought.
    std::map<uint32_t, Picture> Watch(const BattleRunResult& live, const std::vector<uint32_t>& sought) {
        std::map<uint32_t, Picture> watched;
        std::unique_ptr<ReplaySession> session = Open(live);
        const uint32_t last = *std::max_element(sought.begin(), sought.end());
        while (session->Frame() < last && !session->AtEnd()) {
            session->Step(1);
            engine_.Tick(1.0f / 30.0f);
            for (uint32_t frame : sought)
                if (session->Frame() == frame) watched[frame] = Drawn();
        }
        return watched;
    }
    // Seeks in the order given; each frame sought shows what the watching viewer showed.
    void SeekAndCompare(const BattleRunResult& live, const std::vector<uint32_t>& sought,
                        std::map<uint32_t, Picture>& watched) {
        std::unique_ptr<ReplaySession> session = Open(live);
        for (uint32_t frame : sought) {
            SCOPED_TRACE("seek to frame " + std::to_string(frame));
            session->SeekTo(frame);
            ASSERT_EQ(session->Frame(), frame);
            EXPECT_TRUE(AsLive(*session, live));
            const Picture rebuilt = Drawn();
            EXPECT_GT(rebuilt.size(), 50u);
            EXPECT_EQ(Difference(watched[frame], rebuilt), "");
        }
    }

    testing::LogCapture log_;
    ManualClock clock_;
    Engine engine_;
    static inline std::string files_;
    static inline std::unique_ptr<testing::TempDir> dir_;
    static inline BattleRunResult live_;
    static inline BattleRunResult ghosts_;
};

TEST_F(ReplayViewerSceneTest, TheViewBuiltAfterASeekShowsWhatAViewThatWatchedEveryFrameShows) {
    ASSERT_GE(live_.hashes.size(), kLiveFrames - 10);
    // The frames sought, in the order of the seeks: forwards from the start, backwards, forwards.
    const std::vector<uint32_t> sought = {2400, 900, 2600};
    std::map<uint32_t, Picture> watched = Watch(live_, sought);
    ASSERT_EQ(watched.size(), 3u);
    // Each kind of thing compared is there to compare.
    for (const char* kind : {"role ", "capture ring ", "icon ", "text "}) {
        const Picture& seen = watched[sought.front()];
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [&](const auto& line) { return line.first.starts_with(kind); }))
            << "nothing of \"" << kind << "\" shown";
    }
    SeekAndCompare(live_, sought, watched);
}

// A ghost ship in its ghost phase is drawn on the stealth layer (under its own light) after a
// seek as when watched, and once the phase and its fade are over it is back on the normal layer.
TEST_F(ReplayViewerSceneTest, AGhostAfterASeekIsOnTheLayerWhereTheWatchingViewDrawsIt) {
    ASSERT_GE(ghosts_.hashes.size(), kGhostFrames - 10);
    // A ghost of the own side in its phase at frame 900, and outside it at 300 and 1,200.
    const std::vector<uint32_t> sought = {900, 300, 1200};
    std::map<uint32_t, Picture> watched = Watch(ghosts_, sought);
    ASSERT_EQ(watched.size(), 3u);
    const auto onStealthLayer = [](const Picture& p) {
        return std::count_if(p.begin(), p.end(), [](const auto& line) {
            return line.first.starts_with("role ") && line.first.find(" layer 16 ") != std::string::npos;
        });
    };
    EXPECT_GT(onStealthLayer(watched[900]), 0) << "no ghost to compare";
    EXPECT_EQ(onStealthLayer(watched[300]), 0) << "a ship stays on the stealth layer after its phase";
    SeekAndCompare(ghosts_, sought, watched);
}

// The followed ship's skill buttons stand above the viewer's bar, after a seek too, and take no
// touches: a replay's skills cannot be cast.
TEST_F(ReplayViewerSceneTest, TheSkillButtonsStandAboveTheBarAndTakeNoTouches) {
    std::unique_ptr<ReplaySession> session = Open();
    for (uint32_t frame : {600u, 300u}) {
        SCOPED_TRACE("at frame " + std::to_string(frame));
        session->SeekTo(frame);
        Drawn();
        const GameObject* bar = GameObject::Find("ReplayBar");
        ASSERT_NE(bar, nullptr);
        const auto barCorners = bar->GetComponent<RectTransform>()->GetWorldCorners();
        const float barTop = std::max({barCorners[0].y, barCorners[1].y, barCorners[2].y, barCorners[3].y});
        const NRightDownView* panel = nullptr;
        for (GameObject* root : engine_.sceneManager().GetActiveScene()->GetRootGameObjects())
            if (panel == nullptr && !root->IsDestroyed())
                panel = root->GetComponentInChildren<NRightDownView>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->UnitSkill_UI.empty());
        int shown = 0;
        for (const SkillItemView* skill : panel->UnitSkill_UI) {
            if (skill == nullptr || !skill->gameObject()->activeInHierarchy()) continue;
            ++shown;
            const auto corners = skill->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
            for (const Vector3& c : corners) EXPECT_GE(c.y, barTop) << skill->gameObject()->name();
            EXPECT_FALSE(CanvasGroup::InteractableAt(skill->gameObject()));
            EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(skill->gameObject()));
        }
        EXPECT_GT(shown, 0);
    }
}

}  // namespace
}  // namespace naval
