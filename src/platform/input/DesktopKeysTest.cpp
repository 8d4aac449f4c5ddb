#include "platform/input/DesktopKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/input/Input.h"

namespace naval {
namespace {

class DesktopKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(DesktopKeysTest, EveryKeyDoesOneThingAndEveryActionHasAKey) {
    std::set<KeyCode> keys;
    std::set<DesktopAction> actions;
    for (const DesktopKey& k : DesktopKeys::Map()) {
        EXPECT_TRUE(keys.insert(k.key).second) << k.keyName << " is bound twice";
        EXPECT_FALSE(k.keyName.empty());
        EXPECT_FALSE(k.what.empty());
        actions.insert(k.action);
    }
    // The movement keys stay the ship's: no action takes W, A, S or D.
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) EXPECT_EQ(keys.count(k), 0u);
    EXPECT_EQ(actions.size(), 7u);
}

TEST_F(DesktopKeysTest, ActionsComeInTheOrderTheirKeysWentDownOncePerPress) {
    Input::BeginFrame();
    Input::SetKey(KeyCode::Alpha3, true);
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::P, true);
    Input::SetKey(KeyCode::Alpha1, true);
    EXPECT_EQ(DesktopKeys::Pressed(),
              (std::vector<DesktopAction>{DesktopAction::Skill3, DesktopAction::Pause, DesktopAction::Skill1}));
    // Held on into the next frame (or repeated by the keyboard), a key acts no more.
    Input::BeginFrame();
    Input::SetKey(KeyCode::Alpha3, true);
    EXPECT_TRUE(DesktopKeys::Pressed().empty());
    const struct {
        DesktopAction action;
        int slot;
    } slots[] = {{DesktopAction::Skill1, 0}, {DesktopAction::Skill4, 3}, {DesktopAction::Pause, -1}};
    for (const auto& c : slots) EXPECT_EQ(DesktopKeys::SkillSlot(c.action), c.slot);
}

}  // namespace
}  // namespace naval
