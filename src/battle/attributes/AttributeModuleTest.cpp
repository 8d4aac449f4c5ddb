#include "battle/attributes/AttributeModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/PubAttributeManager.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;

// A role of unit 11 (full attributes 0:600|1:300|2:100|17:8|20:2) whose bag holds `items`.
class Role : public IUnitRole {
  public:
    Role() { unit.unitID = 11; }
    Unit* GetUnit() const override { return const_cast<Unit*>(&unit); }
    WarRoleOwn Own() const override { return WarRoleOwn::RedTeam; }
    WarRoleType RoleType() const override { return WarRoleType::Hero; }
    int32_t GetRoleIndex() const override { return 1; }
    int32_t GetRoleId() const override { return 11; }
    int32_t PlayerID() const override { return 77; }
    std::string Name() const override { return "Self_1"; }
    AttributeModule* Attrib() const override { return module.get(); }
    Vector2d GetPoint2d() const override { return {}; }
    GameObject* RoleObject() const override { return nullptr; }
    void VisitItemUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const override {
        for (const auto& i : items) visit(i);
    }
    void RefreshHp(float max, float cur) override { bars.push_back({max, cur}); }

    Unit unit;
    std::vector<AttributeInfo> items;
    std::unique_ptr<AttributeModule> module;
    std::vector<std::pair<float, float>> bars;
};

AttributeInfo Bonus(int id, int base) {
    AttribMap b;
    b.Set(id, FInt(base));
    return AttributeInfo(&b, nullptr);
}

class AttributeModuleTest : public ::testing::Test {
  protected:
    void SetUp() override { AttributePool::Instance().Init(); }
    void TearDown() override {
        role.module.reset();
        AttributePool::Instance().Clear();
        PubAttributeManager::Clear();
    }
    FInt Cur(AT at) const { return role.module->GetAttribValue(AttribType::Current, at, ValueType::Final); }
    FInt Max(AT at) const { return role.module->GetAttribValue(AttribType::Max, at, ValueType::Final); }
    void SetHp(FInt v) { role.module->SetCurrent(0, v); }

    Role role;
};

TEST_F(AttributeModuleTest, LiveValuesKeepTheirShareOfAChangingMaximum) {
    role.module = std::make_unique<AttributeModule>(&role);
    EXPECT_EQ(Cur(AT::HP), FInt(600));  // starts full
    SetHp(FInt(300));
    role.items = {Bonus(0, 600)};
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(Max(AT::HP), FInt(1200));
    EXPECT_EQ(Cur(AT::HP), FInt(600));
    role.items.clear();
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(Cur(AT::HP), FInt(300));
    // 600 to 800 cannot be held exactly: the fixed-point product, just under 400.
    role.items = {Bonus(0, 200)};
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(Cur(AT::HP), (FInt(800) / FInt(600)) * FInt(300));
    EXPECT_LT(Cur(AT::HP), FInt(400));
    EXPECT_GT(Cur(AT::HP), FInt(399));
    // A maximum that appears starts full; one that falls to 0 takes the live value with it.
    role.items = {Bonus(5, 50)};
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(Cur(AT::EnergyRecovery), FInt(50));
    role.items.clear();
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(Cur(AT::EnergyRecovery), FInt::Zero);
    EXPECT_FALSE(role.bars.empty());
    EXPECT_FLOAT_EQ(role.bars.back().first, 600.0f);
}

TEST_F(AttributeModuleTest, ScopedRefreshesLeaveOtherLayersAlone) {
    role.module = std::make_unique<AttributeModule>(&role);
    const AttributeInfo* base = role.module->Layer(AttribType::Base);
    ASSERT_NE(base, nullptr);
    const_cast<AttributeInfo*>(base)->Values().Set(19, FInt(5));  // a mark the item refresh must keep
    role.items = {Bonus(6, 10)};
    role.module->Refresh(AttribRefreshType::Item);
    EXPECT_EQ(role.module->Layer(AttribType::Base)->GetBaseValue(AT::ViewRadius), FInt(5));
    EXPECT_EQ(role.module->GetAttribValue(AttribType::Item, AT::WeaponAttack, ValueType::Value), FInt(10));
    role.module->Refresh(AttribRefreshType::Level);
    EXPECT_EQ(role.module->Layer(AttribType::Base)->GetBaseValue(AT::ViewRadius), FInt::Zero);
}

TEST_F(AttributeModuleTest, LayerQueriesReportMissingLayers) {
    role.module = std::make_unique<AttributeModule>(&role);
    testing::LogCapture log;
    EXPECT_EQ(role.module->GetAttribValue(AttribType::Buff, AT::HP, ValueType::Final), FInt::Zero);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.Messages().back().find("[Self_1]未找到[Buff]属性数据。"), std::string::npos);
    EXPECT_EQ(role.module->GetAttribValue(AttribType::Max, AT::HP, static_cast<ValueType>(3)), FInt::Zero);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(role.module->GetAttribValue(AttribType::Max, AT::Mass, ValueType::Percent), FInt(35));
}

TEST_F(AttributeModuleTest, ThePublicBonusArrivesEvenWhenStoredAfterTheModuleIsMade) {
    role.module = std::make_unique<AttributeModule>(&role);
    EXPECT_EQ(Max(AT::WeaponAttack), FInt::Zero);
    PubAttributeManager::Instance().AddPubAttrib(77, {"6:120", ""});
    role.module->Refresh(AttribRefreshType::All);
    EXPECT_EQ(Max(AT::WeaponAttack), FInt(120));
    // Read once: a later change of the store does not reach the module.
    PubAttributeManager::Instance().AddPubAttrib(77, {"6:500", ""});
    role.module->Refresh(AttribRefreshType::All);
    EXPECT_EQ(Max(AT::WeaponAttack), FInt(120));
}

TEST_F(AttributeModuleTest, ResetAndHealthRatio) {
    role.module = std::make_unique<AttributeModule>(&role);
    AttributeInfo* max = const_cast<AttributeInfo*>(role.module->Layer(AttribType::Max));
    max->FinalValue().Set(52, FInt(9));  // an id the current-layer pass leaves alone
    SetHp(FInt(150));
    EXPECT_EQ(role.module->GetHpRatio(), FInt(150) / FInt(600));
    role.module->ReSet();
    EXPECT_EQ(Cur(AT::HP), FInt(600));
    EXPECT_EQ(Cur(AT::Exp), FInt(9));
    // A ship change keeps the ratio across a full rebuild.
    SetHp(FInt(150));
    const FInt ratio = role.module->GetHpRatio();
    role.items = {Bonus(0, 200)};
    role.module->Refresh(AttribRefreshType::All);
    role.module->SetHpRatio(ratio);
    EXPECT_EQ(Cur(AT::HP), FInt(200));
}

TEST_F(AttributeModuleTest, NoWriteTakesALiveValueAboveItsMaximum) {
    role.module = std::make_unique<AttributeModule>(&role);
    SetHp(FInt(900));
    EXPECT_EQ(Cur(AT::HP), FInt(600));
    role.module->SetCurrent(AT::ArmorHP, FInt(301));
    EXPECT_EQ(Cur(AT::ArmorHP), FInt(300));
    // Below the maximum and at it a write is taken as it is.
    SetHp(FInt(599));
    EXPECT_EQ(Cur(AT::HP), FInt(599));
    // A ratio above one fills up to the maximum only.
    role.module->SetHpRatio(FInt(2));
    EXPECT_EQ(Cur(AT::HP), FInt(600));
    // A timed regeneration stops at the maximum, however much it gives.
    SetHp(FInt(100));
    int32_t index = -1;
    role.module->ReplyAttrib(AT::HP, FInt::Zero, FInt::Zero, FInt(100000), 0, index, false);
    role.module->LogicUpdate();
    EXPECT_EQ(Cur(AT::HP), FInt(600));
    // A hit that a shield turns into a gain, and an undying unit's floor above a small maximum.
    role.items = {Bonus(0, -550)};
    role.module->Refresh(AttribRefreshType::Item);
    ASSERT_EQ(Max(AT::HP), FInt(50));
    BuffCheckInfo hit;
    hit.NormalDamageValue = FInt::Zero;
    hit.ArmorDamageValue = FInt(-500);
    role.module->ProcessHurt(hit);
    EXPECT_EQ(Cur(AT::HP), FInt(50));
    role.unit.CannotDead = true;
    hit.ArmorDamageValue = FInt(1000);
    role.module->ProcessHurt(hit);
    EXPECT_EQ(Cur(AT::HP), FInt(50));
}

// The layers' hash is kept under one count of the module's, which each layer moves with its
// writes: a write to any hashed layer after a hash was kept, through each kind of write, comes
// out in the next hash (none stale against a fresh walk), and so does a layer given back and
// taken again.
TEST_F(AttributeModuleTest, AWriteToAnyLayerReachesTheKeptHash) {
    testing::LogCapture log;  // ids without an index row are reported
    const AttribType layers[] = {AttribType::Base,      AttribType::Pub, AttribType::Item,
                                 AttribType::LocalBuff, AttribType::Max, AttribType::Current};
    struct Write {
        const char* name;
        void (*write)(AttributeInfo&);
    };
    const Write writes[] = {
        {"a base set", [](AttributeInfo& s) { s.Values().Set(6, FInt(1234)); }},
        {"a percent set", [](AttributeInfo& s) { s.Percents().Set(17, FInt(3)); }},
        {"a final set", [](AttributeInfo& s) { s.FinalValue().Set(5, FInt(9)); }},
        {"the bases cleared", [](AttributeInfo& s) { s.Values().Clear(); }},
        {"the finals cleared", [](AttributeInfo& s) { s.FinalValue().Clear(); }},
        {"slots assigned",
         [](AttributeInfo& s) {
             const FInt v[2] = {FInt(4), FInt(5)};
             s.Percents().AssignSlots(v, 2);
         }},
        {"the cap",
         [](AttributeInfo& s) {
             s.Percents().Set(10, FInt(150));
             s.SetReductionMax(FInt(40));
         }},
        {"another set's values", [](AttributeInfo& s) { s = Bonus(2, 77); }},
    };
    const auto hashOf = [this] {
        StateHasher h;
        role.module->Hash(h);
        return h.Value();
    };
    const auto staleFolds = [this] {
        testing::CollectingTap tap;
        StateHasher h(&tap);
        role.module->Hash(h);
        return tap.staleFolds;
    };
    for (const AttribType type : layers) {
        for (const Write& w : writes) {
            role.module = std::make_unique<AttributeModule>(&role);
            auto* layer = const_cast<AttributeInfo*>(role.module->Layer(type));
            ASSERT_NE(layer, nullptr) << AttribTypeName(type);
            const uint64_t before = hashOf();
            const uint64_t setBefore = layer->FoldedHash();
            w.write(*layer);
            EXPECT_EQ(staleFolds(), 0) << AttribTypeName(type) << ", " << w.name;
            if (layer->FoldedHash() != setBefore) {
                EXPECT_NE(hashOf(), before) << AttribTypeName(type) << ", " << w.name;
            }
            role.module.reset();
        }
    }
    // A layer given back and taken again, with other values.
    role.module = std::make_unique<AttributeModule>(&role);
    const uint64_t before = hashOf();
    role.module->OnDestroy();
    role.items = {Bonus(6, 10)};
    role.module->Refresh(AttribRefreshType::All);
    EXPECT_EQ(staleFolds(), 0);
    EXPECT_NE(hashOf(), before);
}

TEST_F(AttributeModuleTest, DestroyGivesEveryLayerBack) {
    role.module = std::make_unique<AttributeModule>(&role);
    const size_t lent = AttributePool::Instance().UsingCount();
    EXPECT_EQ(lent, 7u);
    role.module->OnDestroy();
    EXPECT_EQ(AttributePool::Instance().UsingCount(), 0u);
    EXPECT_EQ(role.module->CurrentAttrib(), nullptr);
}

TEST(PubAttributeManagerTest, ParsesValuesAndPercentsPerPlayer) {
    PubAttributeManager& store = PubAttributeManager::Instance();
    store.AddPubAttrib(1, {"6:120|17:5", "6:500"});
    const AttributeInfo* s = store.GetPubAttrib(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetBaseValue(AT::WeaponAttack), FInt(120));
    EXPECT_EQ(s->GetBaseValue(AT::MoveSpeed), FInt(5));
    EXPECT_EQ(s->GetPercent(AT::WeaponAttack), FInt::FromFloat(500.0f / 10000.0f));
    EXPECT_TRUE(s->FinalValue().empty());

    store.AddPubAttrib(2, {"6:1.5", ""});
    EXPECT_EQ(store.GetPubAttrib(2)->GetBaseValue(AT::WeaponAttack), FInt::FromFloat(1.5f));
    store.AddPubAttrib(3, {"", ""});  // a robot: an empty set
    ASSERT_NE(store.GetPubAttrib(3), nullptr);
    EXPECT_TRUE(store.GetPubAttrib(3)->Values().empty());
    store.AddPubAttrib(4, {});
    EXPECT_EQ(store.GetPubAttrib(4), nullptr);
    store.AddPubAttrib(1, {"6:7", ""});  // replaces
    EXPECT_EQ(store.GetPubAttrib(1)->GetBaseValue(AT::WeaponAttack), FInt(7));
    EXPECT_EQ(store.GetPubAttrib(1)->GetPercent(AT::WeaponAttack), FInt::Zero);

    // Pieces that are not numbers (or not finite) are skipped with a line; the rest is read.
    testing::LogCapture log;
    store.AddPubAttrib(5, {"6:x|7:2|8:1e99|9", ""});
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(store.GetPubAttrib(5)->Values().size(), 1u);

    PubAttributeManager::Clear();
    EXPECT_EQ(PubAttributeManager::Instance().GetPubAttrib(1), nullptr);
}

}  // namespace
}  // namespace naval
