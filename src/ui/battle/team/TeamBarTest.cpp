// The team bar in a local battle: portraits come with the heroes' icon signal,
// the own side's sliders follow health, and a hero's death overlay carries its
// revive countdown until the revival hides it.

#include "ui/battle/team/testing/TeamBattle.h"

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/battle/team/TopUIMediator.h"
#include "ui/battle/team/TopUIView.h"

namespace naval {
namespace {

class TeamBarTest : public testing::TeamBattle {
  protected:
    TopUIMediator* Bar() { return Mediator<TopUIMediator>("TopUI"); }
    TopUIView* View() { return Bar() != nullptr ? Bar()->view : nullptr; }
    // The slot serving the player, or none.
    GameObject* SlotOf(int playerId, size_t* side = nullptr) {
        for (size_t s = 0; s < 2; ++s)
            for (GameObject* slot : View()->IconList[s].m_Icons)
                if (slot->name() == std::to_string(playerId)) {
                    if (side != nullptr) *side = s;
                    return slot;
                }
        return nullptr;
    }
    static std::string SpriteName(GameObject* go) {
        Image* image = go != nullptr ? go->GetComponent<Image>() : nullptr;
        return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : "";
    }
    GameObject* Die(int playerId) { return View()->m_DieList.at(playerId); }
    // Kills the hero as a fatal hit would: its health drawn as nothing, then its death.
    void Kill(WarRole* hero) {
        hero->Attrib()->SetHpRatio(FInt::Zero);
        hero->Attrib()->RefreshHp();
        hero->GetUnit()->OnDead();
    }
};

TEST_F(TeamBarTest, PortraitsArriveThroughTheIconSignalOnTheirSide) {
    StartBattle();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->IconList[0].m_Icons.size(), TopUIView::kSlotsPerSide);
    ASSERT_EQ(View()->IconList[1].m_Icons.size(), TopUIView::kSlotsPerSide);
    const WarRoleOwn own = Hero()->m_Own;
    const WarRoleOwn other = own == WarRoleOwn::RedTeam ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
    for (const auto& [camp, wantSide] : {std::pair{own, size_t{0}}, std::pair{other, size_t{1}}}) {
        const std::vector<WarRole*> heroes = Heroes(camp);
        ASSERT_FALSE(heroes.empty());
        for (size_t k = 0; k < heroes.size(); ++k) {
            WarRole* h = heroes[k];
            SCOPED_TRACE(h->PlayerID());
            size_t side = 9;
            GameObject* slot = SlotOf(h->PlayerID(), &side);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(side, wantSide);
            // Slots are taken in the room's order.
            EXPECT_EQ(slot, View()->IconList[side].m_Icons[k]);
            EXPECT_TRUE(slot->activeSelf());
            GameObject* icon = CommonFunc::GetScenodeByName(slot, "ICON");
            EXPECT_EQ(SpriteName(icon->child(0)),
                      ModelTableMgr::Instance().GetItem(h->GetRoleId())->Model_IconName);
            EXPECT_EQ(SpriteName(icon) == "txkuangzj", h == Hero());
            EXPECT_FALSE(Die(h->PlayerID())->activeSelf());
            // Only the own side has a health slider.
            EXPECT_EQ(View()->m_HpSliderList.count(h->PlayerID()), side == 0 ? 1u : 0u);
            EXPECT_EQ(CommonFunc::GetScenodeByName(slot, "Slider")->activeSelf(), side == 0);
        }
        for (size_t k = heroes.size(); k < TopUIView::kSlotsPerSide; ++k)
            EXPECT_EQ(View()->IconList[wantSide].m_Icons[k]->name(), "-1");
    }
    // A second icon signal (a revival, a change of ship) keeps the slot.
    GameObject* mine = SlotOf(Hero()->PlayerID());
    MvcsManager::Instance()->SetTopUIIconSignal(Hero()->PlayerID());
    EXPECT_EQ(SlotOf(Hero()->PlayerID()), mine);
    // Players without a role are not shown.
    MvcsManager::Instance()->SetTopUIIconSignal(4242);
    EXPECT_EQ(SlotOf(4242), nullptr);
}

TEST_F(TeamBarTest, FollowsADeathItsCountdownAndTheRevival) {
    StartBattle();
    WarRole* hero = Hero();
    const int id = hero->PlayerID();
    Slider* slider = View()->m_HpSliderList.at(id);
    // Health fractions from the overhead bar: only exactly nothing shows the overlay.
    struct Case {
        float fraction;
        bool dead;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.001f, false}, Case{0.0f, true}, Case{1.0f, false}}) {
        MvcsManager::Instance()->SetTopUIHpSignal(id, c.fraction);
        EXPECT_EQ(Die(id)->activeSelf(), c.dead) << c.fraction;
        EXPECT_FLOAT_EQ(slider->value(), c.fraction);
    }
    // A countdown while the overlay is hidden is dropped.
    Text* label = Die(id)->child(0)->GetComponent<Text>();
    label->SetText("");
    MvcsManager::Instance()->SetTopUIReviveCDSignal(id, 9);
    EXPECT_EQ(label->text(), "");

    Kill(hero);
    EXPECT_TRUE(Die(id)->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Frame();
    const int first = std::stoi(label->text());
    EXPECT_GT(first, 0);
    // The seconds left, truncated, as the revive queue counts them.
    ASSERT_TRUE(FramesUntil([&] { return label->text() == "0"; }, 40 * 60));
    EXPECT_TRUE(Die(id)->activeSelf());
    // The revival sends the portrait and a full bar again.
    ASSERT_TRUE(FramesUntil([&] { return !Die(id)->activeSelf(); }, 60));
    EXPECT_EQ(hero->GetUnit()->State() == UnitState::Dead, false);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(SlotOf(id)->activeSelf(), true);
}

TEST_F(TeamBarTest, AnEnemyDeathShowsItsOverlayWithoutASlider) {
    StartBattle();
    const WarRoleOwn other =
        Hero()->m_Own == WarRoleOwn::RedTeam ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
    WarRole* enemy = Heroes(other).front();
    const int id = enemy->PlayerID();
    Kill(enemy);
    EXPECT_TRUE(Die(id)->activeSelf());
    Frame();
    EXPECT_FALSE(Die(id)->child(0)->GetComponent<Text>()->text().empty());
    EXPECT_EQ(View()->m_HpSliderList.count(id), 0u);
}

}  // namespace
}  // namespace naval
