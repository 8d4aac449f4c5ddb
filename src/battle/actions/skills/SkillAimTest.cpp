// Where a cast lands: a ship's heading (its body angle, from +z towards +x) against its
// counter-clockwise Orientation. A press without an aim casts along the heading, one with an
// aim turns the ship first; every hit volume shape and the area search then reach what lies
// ahead of the ship, whichever way it faces.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "math/MathUtility.h"

namespace naval {
namespace {

using testing::FakeUnitRole;
using TAction::HitDefnitionFramType;

constexpr std::array<const char*, 4> kSides = {"ahead", "right", "behind", "left"};

// The unit vector of a heading in whole degrees.
Vector2d Along(int heading) {
    return {MathUtility::GetSinValue(heading), MathUtility::GetCosValue(heading)};
}

class SkillAimTest : public testing::SkillWorldTest {
  protected:
    void SetUp() override {
        for (size_t i = 0; i < kSides.size(); ++i)
            enemies[i] = &world->AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, Far(i));
    }
    static Vector2d Far(size_t i) { return {FInt(100 + 10 * static_cast<int>(i)), FInt(100)}; }

    // The ship turned by a heading order (a body angle), one enemy 4 units to each side of it, then
    // one logic step so that the unit takes its Orientation from the body.
    void Face(int heading) {
        hero.unit->SetOrientation(FInt(heading));
        for (size_t i = 0; i < kSides.size(); ++i) {
            const Vector2d at = hero.unit->Position + Along(heading + 90 * static_cast<int>(i)) * FInt(4);
            enemies[i]->unit->Bounding->SetPosition(at);
            enemies[i]->unit->Position = at;
        }
        world->Step();
    }
    // The sides on which an enemy is hit by one volume of that shape, cast from where the
    // ship stands by a press of its first skill without an aim.
    std::string Hits(const TAction::AttackDef& def) {
        hero.skill->ProcessSkill(kSkill, nullptr);
        hero.skill->StopSkill(kSkill);
        HitDefinitionManager& volumes = HitDefinitionManager::Instance();
        HitDefinition* v = volumes.Create(def, hero.unit.get(), nullptr, nullptr);  // as its action starts it
        if (v == nullptr) return "no volume";
        volumes.FixedUpdate(Global::detalTime);
        std::string sides;
        for (size_t i = 0; i < kSides.size(); ++i)
            if (v->PassedCount(enemies[i]->unit.get()) > 0)
                sides += std::string(sides.empty() ? "" : ",") + kSides[i];
        volumes.Clear();
        return sides;
    }

    static constexpr int32_t kSkill = 2005;
    FakeUnitRole& hero = Role(1001);
    std::array<FakeUnitRole*, 4> enemies{};
};

// The four shapes, each reaching 4 units ahead of its caster and not its sides.
std::vector<std::pair<std::string, std::unique_ptr<TAction::AttackDef>>> Shapes() {
    std::vector<std::pair<std::string, std::unique_ptr<TAction::AttackDef>>> shapes;
    auto fan = testing::Attack(HitDefnitionFramType::FanType);
    auto* f = static_cast<TAction::FrameFan*>(fan->attackType.get());
    f->radius = 600;
    f->height = 100;
    f->startAngle = -30;
    f->endAngleFactor = 30;  // the end angle's place (see FrameFan)
    shapes.emplace_back("fan", std::move(fan));
    auto box = testing::Box(200, 100, 400);
    testing::AddNode(*box, 0, 0, 0, 400);
    shapes.emplace_back("rectangle", std::move(box));
    auto ring = testing::Attack(HitDefnitionFramType::RingType);
    auto* r = static_cast<TAction::FrameRing*>(ring->attackType.get());
    r->innerRadius = 0;
    r->outerRadius = 150;
    r->height = 100;
    testing::AddNode(*ring, 0, 0, 0, 400);
    shapes.emplace_back("ring", std::move(ring));
    auto cylinder = testing::Cylinder(150, 100);
    testing::AddNode(*cylinder, 0, 0, 0, 400);
    shapes.emplace_back("cylinder", std::move(cylinder));
    for (auto& [name, def] : shapes) def->passNum = 1;  // each victim counted once
    return shapes;
}

TEST_F(SkillAimTest, EveryShapeCastWithoutAnAimHitsWhatIsAheadOfTheShipInEveryHeading) {
    const auto shapes = Shapes();
    for (int k = 0; k < 8; ++k) {
        const int heading = 45 * k;
        Face(heading);
        ASSERT_EQ(((hero.unit->Orientation.ToInt() % 360) + 360) % 360, (450 - heading) % 360)
            << "the unit's counter-clockwise Orientation";
        for (const auto& [name, def] : shapes)
            EXPECT_EQ(Hits(*def), "ahead") << name << ", heading " << heading;
    }
}

TEST_F(SkillAimTest, AnAimTurnsTheShipAndTheCastGoesWhereItPoints) {
    // The aim is counter-clockwise from +x: 0 is +x, 90 is +z, 180 is -x, 270 is -z.
    struct Row {
        int aim;
        int heading;
    };
    for (const Row& row : {Row{0, 90}, Row{90, 0}, Row{180, 270}, Row{270, 180}, Row{45, 45}, Row{135, 315}}) {
        Face(0);
        InputData input;
        input.Angle = FInt(row.aim);
        hero.skill->ProcessSkill(kSkill, &input);
        hero.skill->StopSkill(kSkill);
        EXPECT_EQ((hero.unit->SkillOrientation.get().ToInt() + 360) % 360, row.heading) << "aim " << row.aim;
        EXPECT_EQ((hero.unit->Bounding->Angle().ToInt() + 360) % 360, row.heading) << "aim " << row.aim;
        world->Step();
        // The unit's own Orientation follows the body in its convention.
        EXPECT_EQ(((hero.unit->Orientation.ToInt() % 360) + 360) % 360, row.aim) << "aim " << row.aim;
    }
}

TEST_F(SkillAimTest, TheAreaSearchAtTheShipAndAtTheCastFindsWhatIsAhead) {
    RangeModeInfo area;
    area.RangeMode = 0;
    area.Width = 150;   // 2 world units
    area.Length = 450;  // 6 world units, from the ship forward
    for (int k = 0; k < 8; ++k) {
        const int heading = 45 * k;
        Face(heading);
        hero.skill->ProcessSkill(kSkill, nullptr);
        hero.skill->StopSkill(kSkill);
        for (const int32_t skillPos : {0, 1}) {
            SelfInfo self;
            self.TransData = ActionUtil::GetTransfromData(area, *hero.unit, skillPos);
            std::string sides;
            for (size_t i = 0; i < kSides.size(); ++i) {
                std::vector<Unit*> targets{enemies[i]->unit.get()};
                ActionUtil::SearchRangeTarget(self, area, targets, {});
                if (!targets.empty()) sides += std::string(sides.empty() ? "" : ",") + kSides[i];
            }
            EXPECT_EQ(sides, "ahead") << "heading " << heading << ", skill position " << skillPos;
        }
    }
}

}  // namespace
}  // namespace naval
