// The overhead bars over a local battle of war level 1: bound by the role code
// through ITopUI, fed by the battle, placed each rendered frame and released
// with their roles. Run under ASan, so a handler left on a gone role fails here.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/economy/MyExpClass.h"
#include "battle/loop/FramePhases.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "ui/battle/bars/HPLine.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/HeathBar.h"
#include "ui/battle/bars/TopUI.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfo.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/bars/UnitStateUI.h"
#include "ui/battle/numbers/DamagePopup.h"
#include "ui/battle/numbers/HurtPool.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {
namespace {

// A stand-in for the battle camera: the unit's battle position scaled onto the UI plane.
class ProjectingView final : public IRoleView {
  public:
    // A point of (3, 2) in the battle becomes (30, 20, 0) on the UI plane. Tests that check
    // positions call this same function for the expected value, so they hold for any scale.
    Vector3 UICamWorPos(const WarRole& role) const override {
        const Vector2d p = role.GetPoint2d();
        return {p.x.ToFloat() * 10.0f, p.y.ToFloat() * 10.0f, 0.0f};
    }
};

// The three managers are reached through static access, so nothing in a test frees them by scope.
// Hooking their Clear into the battle's teardown steps empties them with the battle, and a later
// test starts without widgets of an earlier one.
void InstallBarTeardown(FramePhases& phases) {
    phases.Install(TeardownStep::TopUIManager_Clear, [] { TopUIManager::Clear(); });
    phases.Install(TeardownStep::UnitInfoUIManager_Clear, [] { UnitInfoUIManager::Clear(); });
    phases.Install(TeardownStep::HurtPool_Clear, [] { HurtPool::Clear(); });
}

// A battle with the HUD's bars installed and "UIBattle" and the scene pools kept across the load.
class BarsBattle {
  public:
    // Without bars the world is a plain battle, the baseline for the hash comparison. With them,
    // component types are registered before any is created, and the sprite loader, binder and view
    // are in place before Start, so roles created there can already get a widget.
    explicit BarsBattle(bool withBars) : world({.noServer = true}), withBars_(withBars) {
        if (!withBars_) return;
        UiComponents::RegisterAll();
        RegisterBattleBarTypes();
        CommonFunc::SetSpriteLoader([](const std::string& sprite, const std::string& atlas) {
            return Image::LoadSprite(atlas + "/" + sprite);
        });
        SceneManager& scenes = world.engine->sceneManager();
        scenes.DontDestroyOnLoad(GameObject::Create("UIBattle"));
        GameObject* pools = GameObject::Create("TopUIPools");
        pools->AddComponent<HPLineItemManager>();
        numbers = pools->AddComponent<NumItemManager>();
        scenes.DontDestroyOnLoad(pools);
        ITopUI::Install(&binder);
        IRoleView::Install(&view);
    }
    // The battle ends first, while the binder and view are still installed for roles that release
    // their widgets. The static pointers are then cleared, because both objects are members and
    // die right after this body. Tweens live in a shared manager and would otherwise stay there
    // after the battle's objects are gone.
    ~BarsBattle() {
        world.End();
        ITopUI::Install(nullptr);
        IRoleView::Install(nullptr);
        CommonFunc::SetSpriteLoader(nullptr);
        TweenManager::Instance().KillAll();
    }

    void Start() {
        world.Start();
        if (withBars_) InstallBarTeardown(world.Phases());
    }
    // Fixed steps; after each the camera's late step places every role's bar.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1);
            if (!withBars_) continue;
            WarRoleMgr& registry = WarRoleMgr::GetInstance();
            for (const int32_t index : registry.GetRoleList())
                if (WarRole* role = registry.GetWarRole(index)) role->RefreshVisual();
        }
    }
    static TopUI* Of(const WarRole* role) {
        TopUIManager* widgets = TopUIManager::CurrentInstance();
        return widgets != nullptr ? widgets->Of(role) : nullptr;
    }

    // Members are destroyed in reverse order, so the world goes last, after the binder and view;
    // the destructor body therefore ends the battle itself instead of leaving it to the world.
    testing::LoopWorld world;
    TopUIBinder binder;
    ProjectingView view;
    NumItemManager* numbers = nullptr;

  private:
    bool withBars_;
};

// The names are also those of the containers under UIBattle that widgets of each kind hang in, so
// a renamed container fails the tests that compare them.
const char* KindName(UnitMainType t) {
    switch (t) {
        case UnitMainType::Hero:
            return "Hero";
        case UnitMainType::Soldier:
            return "Soldier";
        case UnitMainType::Architecture:
            return "Architecture";
        case UnitMainType::Wild:
            return "Wild";
        case UnitMainType::None:
            break;
    }
    return "None";
}

// Repeats the heights of TopUI::SetOffset, so a change there fails the tests until it is made here
// as well.
float ExpectedOffset(const Unit& unit) {
    switch (unit.MainType()) {
        case UnitMainType::Hero:
            return 120.0f;
        case UnitMainType::Soldier:
            return 80.0f;
        case UnitMainType::Architecture:
            return unit.SubType() == UnitSubType::Base ? 200.0f : 150.0f;
        case UnitMainType::Wild:
            return 120.0f;
        case UnitMainType::None:
            break;
    }
    return 0.0f;
}

TEST(TopUIBattleTest, EveryRoleButAFountainGetsTheBarOfItsKind) {
    BarsBattle battle(true);
    battle.Start();
    battle.Step(600);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    std::map<std::string, int> kinds;
    int fountains = 0;
    for (const int32_t index : registry.GetRoleList()) {
        WarRole* role = registry.GetWarRole(index);
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr) continue;
        SCOPED_TRACE(role->Name());
        TopUI* widget = BarsBattle::Of(role);
        // A fountain is a unit with a role but no overhead widget, so it is counted apart and
        // stays out of the sum compared with boundCount.
        if (unit->SubType() == UnitSubType::Fountain) {
            EXPECT_EQ(widget, nullptr);
            ++fountains;
            continue;
        }
        ASSERT_NE(widget, nullptr);
        ++kinds[KindName(unit->MainType())];
        EXPECT_EQ(widget->transform()->parent()->gameObject()->name(), KindName(unit->MainType()));
        EXPECT_EQ(widget->transform()->parent()->parent()->gameObject()->name(), "UIBattle");
        EXPECT_FLOAT_EQ(widget->_offSetY, ExpectedOffset(*unit));
        ASSERT_NE(widget->_topBar, nullptr);
        EXPECT_EQ(widget->_topBar->Type, unit->MainType());
        // Subscriptions depend on what the role owns: no experience record means no handler, and
        // that counts as correct here.
        EXPECT_EQ(widget->ListensToExp(), role->MyExp != nullptr);
        EXPECT_EQ(widget->ListensToRead(), role->Skill() != nullptr && !role->IsProtagonist())
            << "the own hero's casts have no overhead handler";
        if (unit->MainType() == UnitMainType::Hero) {
            ASSERT_NE(widget->_topBar->NickName, nullptr);
            EXPECT_EQ(widget->_topBar->NickName->text(), role->GetNickName());
            EXPECT_FLOAT_EQ(widget->_state->transform()->localPosition().y, 100.0f);
        }
    }
    // Without these two checks the loop could pass with nothing in it.
    EXPECT_GT(kinds["Hero"], 0);
    EXPECT_GT(kinds["Architecture"], 0) << "the capture points' towers are up after 600 steps";
    // Equality rules out widgets bound to roles that are not in the list; absent kinds add 0, as
    // operator[] creates their entries.
    EXPECT_EQ(TopUIManager::CurrentInstance()->boundCount(),
              static_cast<size_t>(kinds["Hero"] + kinds["Soldier"] + kinds["Architecture"] + kinds["Wild"]));
    (void)fountains;
}

TEST(TopUIBattleTest, AUnitOf1250HealthHasTicksAt73_6And147_2AndACriticalHitShowsItsNumber) {
    BarsBattle battle(true);
    battle.Start();
    battle.Step(1);
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    // Calling the role rather than the widget covers the whole way through ITopUI. 184 * 500 /
    // 1250 gives the 73.6 between ticks, and 1250 of 1250 fills the slider to 1.
    hero->RefreshHp(1250.0f, 1250.0f);
    TopUI* widget = BarsBattle::Of(hero);
    ASSERT_NE(widget, nullptr);
    HPLine* line = widget->_topBar->HpBar->Line;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->linelist.size(), 2u);
    EXPECT_NEAR(line->linelist[0]->transform()->localPosition().x, 73.6f, 1e-3f);
    EXPECT_NEAR(line->linelist[1]->transform()->localPosition().x, 147.2f, 1e-3f);
    EXPECT_FLOAT_EQ(widget->_topBar->HpBar->NormalSlider->value(), 1.0f);

    // The tip flag does not help damage: negative values need the critical flag.
    hero->ShowHpNum(-300.0f, false, true);
    EXPECT_TRUE(widget->_numList.empty()) << "ordinary damage shows no number";
    hero->ShowHpNum(-300.0f, true, true);
    ASSERT_EQ(widget->_numList.size(), 1u);
    EXPECT_EQ(widget->_numList[0]->_type, NumType::Dmg);
    // The sign is dropped from the text; the number's type tells damage from healing.
    EXPECT_EQ(widget->_numList[0]->DmgText->text(), "300");
    hero->ShowGoldNum(25);
    EXPECT_EQ(widget->_numList.size(), 1u) << "gold is not listed";
}

// The pop-ups hanging under a unit's scene object, in order.
std::vector<DamagePopup*> PopupsOn(const WarRole& role) {
    std::vector<DamagePopup*> out;
    GameObject* node = role.GetUnit() != nullptr ? role.GetUnit()->UScenode() : nullptr;
    // A role without a unit or scene object ends the loop at once and gives an empty list.
    for (size_t i = 0; node != nullptr && i < node->childCount(); ++i)
        if (auto* p = node->child(i)->GetComponent<DamagePopup>()) out.push_back(p);
    return out;
}

TEST(TopUIBattleTest, WithDamagePopupsEveryHitOnAUnitInViewRaisesOneAndTheyDoNotPileUp) {
    TopUIBinder::DamagePopups = true;
    // The flag is static and a failed ASSERT returns from the test early, so a local's destructor
    // resets it on each way out. Declared before the battle, it runs after the battle is gone.
    struct Reset {
        ~Reset() { TopUIBinder::DamagePopups = false; }
    } reset;
    BarsBattle battle(true);
    battle.Start();
    battle.Step(1);
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    TopUI* widget = BarsBattle::Of(hero);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->show());

    hero->ShowHpNum(-75.0f, false, true);
    hero->ShowHpNum(-300.0f, true, true);
    hero->ShowHpNum(40.0f, false, true);
    // Three calls reach two displays by different rules: the pop-ups take -75 and -300, the bar's
    // list takes -300 and 40.
    const std::vector<DamagePopup*> shown = PopupsOn(*hero);
    ASSERT_EQ(shown.size(), 2u) << "one per hit, critical or not; heals raise none";
    EXPECT_EQ(shown[0]->Value, 75);
    EXPECT_EQ(shown[0]->Label->text(), "75");
    EXPECT_EQ(shown[1]->Value, 300);
    EXPECT_EQ(widget->_numList.size(), 2u) << "the bar's own numbers are unchanged: the critical hit and the heal";

    // A unit out of view gets none: the pop-up would tell where it is.
    widget->ViewState(false);
    hero->ShowHpNum(-20.0f, false, true);
    EXPECT_EQ(PopupsOn(*hero).size(), 2u);
    widget->ViewState(true);

    // They go after their time (rendered frames: the steps above take none), however many hits came.
    const float life = shown[0]->FreeTime;
    // The lifetime was read beforehand because the pop-ups go during this loop, and the pointers
    // in shown must not be followed afterwards. The extra 0.3 seconds leaves a margin of about
    // three ticks beyond it.
    for (float t = 0.0f; t < life + 0.3f; t += 0.1f) battle.world.engine->Tick(0.1f);
    EXPECT_TRUE(PopupsOn(*hero).empty());

    TopUIBinder::DamagePopups = false;
    hero->ShowHpNum(-75.0f, false, true);
    EXPECT_TRUE(PopupsOn(*hero).empty()) << "off outside developer runs";
}

TEST(TopUIBattleTest, BarsFollowTheirMovingUnitsAndGoWithThem) {
    BarsBattle battle(true);
    battle.Start();
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    int moved = 0;
    std::map<const WarRole*, Vector3> last;
    // Each frame is checked, not just the last, so a bar that lags a step behind its unit fails.
    for (int frame = 0; frame < 240; ++frame) {
        battle.Step(1);
        size_t expected = 0;
        for (const int32_t index : registry.GetRoleList()) {
            WarRole* role = registry.GetWarRole(index);
            const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
            if (unit == nullptr || unit->SubType() == UnitSubType::Fountain) continue;
            ++expected;
            TopUI* widget = BarsBattle::Of(role);
            ASSERT_NE(widget, nullptr);
            const Vector3 p = battle.view.UICamWorPos(*role);
            const Vector3 at = widget->transform()->localPosition();
            // The widget's local position can be compared with the projected point directly
            // because its containers apply no shift or scale of their own.
            ASSERT_FLOAT_EQ(at.x, p.x) << role->Name() << " frame " << frame;
            ASSERT_FLOAT_EQ(at.y, p.y + widget->_offSetY);
            auto it = last.find(role);
            // Without a counted change of place the checks above could pass in a battle where
            // nothing moves.
            if (it != last.end() && (it->second.x != at.x || it->second.y != at.y)) ++moved;
            last[role] = at;
        }
        // A role that went (a sunk soldier) holds no widget any more.
        ASSERT_EQ(TopUIManager::CurrentInstance()->boundCount(), expected) << "frame " << frame;
    }
    EXPECT_GT(moved, 0) << "something sailed in 240 steps";
}

TEST(TopUIBattleTest, AReleasedWidgetTakesItsHandlersOffTheRole) {
    BarsBattle battle(true);
    battle.Start();
    battle.Step(1);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    WarRole* robot = nullptr;
    // There is no break, so the last match is used. The own hero is left out because it has no
    // cast handler to count.
    for (const int32_t index : registry.GetRoleList()) {
        WarRole* role = registry.GetWarRole(index);
        if (role != nullptr && role->MyExp && role->Skill() != nullptr && !role->IsProtagonist() &&
            BarsBattle::Of(role) != nullptr)
            robot = role;
    }
    ASSERT_NE(robot, nullptr) << "a robot hero with experience and skills";
    TopUI* widget = BarsBattle::Of(robot);
    // Other code may listen on the same lists, so the test compares with counts taken beforehand
    // rather than with zero.
    const size_t expHandlers = robot->MyExp->AddExpEvent.size();
    const size_t readHandlers = robot->Skill()->RefreshRead.size();
    robot->ReleseTopUI();
    EXPECT_EQ(BarsBattle::Of(robot), nullptr);
    EXPECT_EQ(robot->MyExp->AddExpEvent.size(), expHandlers - 1);
    EXPECT_EQ(robot->Skill()->RefreshRead.size(), readHandlers - 1);
    // The pointer is still good after the release because the widget is pooled, not destroyed.
    EXPECT_FALSE(widget->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(widget->_topBar, nullptr);
    // Raising the events now reaches no widget.
    robot->MyExp->AddExpEvent.Raise(10);
    robot->Skill()->RefreshRead.Raise(1, 0.5f, 1.0f);
    // The next refresh binds a widget again, the pooled one.
    robot->SetTopUI();
    // Getting the same widget back with the handler count restored shows that reuse subscribes
    // once.
    EXPECT_EQ(BarsBattle::Of(robot), widget);
    EXPECT_EQ(robot->MyExp->AddExpEvent.size(), expHandlers);
    battle.Step(30);
    // The destructor calls End again, so ending a battle twice has to be harmless.
    battle.world.End();
    EXPECT_EQ(TopUIManager::CurrentInstance(), nullptr) << "the battle's teardown cleared the bars";
}

TEST(TopUIBattleTest, AChangeOfKindReleasesTheBarAndBindsOneOfTheNewKind) {
    BarsBattle battle(true);
    battle.Start();
    battle.Step(1);
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    TopUI* before = BarsBattle::Of(hero);
    ASSERT_NE(before, nullptr);
    // As a change of ship to another kind of unit: the unit's kind differs from the bar's.
    Unit* unit = hero->GetUnit();
    // The original kind is kept so that the unit can be put back before the battle ends.
    const UnitMainType was = unit->mainType;
    const size_t expHandlers = hero->MyExp->AddExpEvent.size();
    // The kind is written straight into the unit, so no event tells of it; SetTopUI has to notice
    // the difference by itself.
    unit->mainType = UnitMainType::Soldier;
    hero->SetTopUI();
    TopUI* after = BarsBattle::Of(hero);
    ASSERT_NE(after, nullptr);
    // Released to the pool and taken again (the pool hands out the last returned one first).
    EXPECT_EQ(after, before);
    EXPECT_EQ(after->_role, hero);
    EXPECT_EQ(after->madeFor, UnitMainType::Soldier);
    EXPECT_EQ(after->transform()->parent()->gameObject()->name(), "Soldier");
    EXPECT_FLOAT_EQ(after->_offSetY, 80.0f);
    EXPECT_EQ(after->_topBar->Type, UnitMainType::Soldier);
    EXPECT_EQ(hero->MyExp->AddExpEvent.size(), expHandlers) << "only the new widget listens";
    unit->mainType = was;
    hero->SetTopUI();
    battle.world.End();
}

TEST(TopUIBattleTest, ARoleThatGoesWithoutReleaseStillTakesItsBarAlong) {
    BarsBattle battle(true);
    battle.Start();
    battle.Step(1);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    WarRole* robot = nullptr;
    for (const int32_t index : registry.GetRoleList()) {
        WarRole* role = registry.GetWarRole(index);
        if (role != nullptr && role->MyExp && !role->IsProtagonist() && BarsBattle::Of(role) != nullptr)
            robot = role;
    }
    ASSERT_NE(robot, nullptr);
    // The widget outlives the role in its pool, which is why it may be read after the role is
    // destroyed.
    TopUI* widget = BarsBattle::Of(robot);
    ASSERT_TRUE(widget->ListensToExp());
    // As when its scene unloads: destroyed with no Release first.
    Object::DestroyImmediate(robot->gameObject());
    EXPECT_FALSE(widget->ListensToExp());
    EXPECT_FALSE(widget->ListensToRead());
    EXPECT_EQ(widget->_role, nullptr);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    battle.world.End();
}

TEST(TopUIBattleTest, TheBarsLeaveTheBattleUntouched) {
    std::vector<uint64_t> plain;
    {
        // The first battle is scoped so that it is fully gone before the second starts; both use
        // the same static registries.
        BarsBattle battle(false);
        battle.Start();
        battle.Step(150);
        plain = battle.world.hashes;
    }
    std::vector<uint64_t> shown;
    {
        BarsBattle battle(true);
        battle.Start();
        battle.Step(150);
        shown = battle.world.hashes;
    }
    // Two empty records would compare equal, so the first is checked for content. A bar call that
    // altered the simulation would show as a differing hash from that frame on.
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(shown, plain) << "frame by frame, the whole-battle hash";
}

}  // namespace
}  // namespace naval
