/*
 * Drives an InputField through direct calls, through UiDriver and through the Input state, and
 * checks its text, label, focus and events. The fixture builds a field with a label and records
 * onValueChanged and onEndEdit in two vectors that the tests compare. Tests that call AppendText
 * directly must focus the field first, since unfocused text is dropped.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// Its listeners capture the fixture, so they must be gone before the vectors they write to are
// destroyed.
class InputFieldTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        MakeEventSystem();
        RectTransform* rt = MakeRect(MakeCanvas(), "Field", {}, {300, 50});
        rt->gameObject()->AddComponent<Image>();
        RectTransform* label = MakeRect(rt->gameObject(), "Text", {}, {300, 50});
        field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = label->gameObject()->AddComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The engine outlives this fixture's members; its teardown ends the edit.
    void TearDown() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsByCharacter) {
    // No focus yet, so this has no effect.
    field->AppendText("x");
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(UiDriver::Type(field->gameObject(), "舰长a"));
    EXPECT_EQ(field->text(), "舰长a");
    EXPECT_EQ(field->textComponent->text(), "舰长a");
    // The caret goes from 3 to 2, so Backspace removes the character at index 1 and leaves the
    // caret at 1.
    field->ProcessKey(KeyCode::LeftArrow);
    field->ProcessKey(KeyCode::Backspace);  // removes the whole two-byte-plus character
    EXPECT_EQ(field->text(), "舰a");
    field->ProcessKey(KeyCode::Home);
    field->AppendText("大");
    EXPECT_EQ(field->text(), "大舰a");
    UiDriver::PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // Exactly one entry: the edit ended once, with the final text.
    EXPECT_EQ(ended, (std::vector<std::string>{"大舰a"}));
    EXPECT_EQ(changes.back(), "大舰a");
}

// Runs each line type and key from an empty text and compares the complete list of submissions, so
// a doubled onSubmit would fail as well.
TEST_F(InputFieldTest, ReturnSubmitsALineButEscapeAndLosingFocusDoNot) {
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    struct Case {
        InputField::LineType lines;
        KeyCode key;
        bool submits;
    };
    const Case cases[] = {
        {InputField::LineType::SingleLine, KeyCode::Return, true},
        {InputField::LineType::SingleLine, KeyCode::KeypadEnter, true},
        {InputField::LineType::MultiLineSubmit, KeyCode::Return, true},
        {InputField::LineType::MultiLineNewline, KeyCode::Return, false},
        {InputField::LineType::SingleLine, KeyCode::Escape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        submitted.clear();
        field->lineType = c.lines;
        // Empties the text left by the previous case, which would otherwise be submitted along
        // with the new one.
        field->SetTextWithoutNotify("");
        ASSERT_TRUE(UiDriver::Type(field->gameObject(), "左舷"));
        UiDriver::PressKey(c.key);
        EXPECT_EQ(submitted, c.submits ? std::vector<std::string>{"左舷"} : std::vector<std::string>{});
        // Return in a MultiLineNewline field adds a line and keeps the focus, so the edit is ended
        // here; in the other cases this does nothing.
        field->DeactivateInputField();
    }
    submitted.clear();
    field->lineType = InputField::LineType::SingleLine;
    field->ActivateInputField();
    field->DeactivateInputField();
    EXPECT_TRUE(submitted.empty());
    // The listener refers to a local vector while the field lives on after the test body, and
    // TearDown does not clear this event.
    field->onSubmit.RemoveAllListeners();
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypedText) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // In "-12a-3" the first minus arrives at position 0 and stays, 'a' is no digit, and the second
    // minus comes at position 3, which leaves "-123". In the last case the line break is dropped
    // by the single-line type and \x01 as a control character.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
        {InputField::ContentType::DecimalNumber, 0, "1.5.2x", "1.52"},
        {InputField::ContentType::Alphanumeric, 0, "ab_1 舰", "ab1"},
        {InputField::ContentType::Standard, 4, "一二三四五", "一二三四"},
        {InputField::ContentType::Standard, 0, "a\nb\x01", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Puts the caret at the end of the emptied text, position 0, where a leading minus is
        // accepted.
        field->ActivateInputField();
        field->AppendText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        field->DeactivateInputField();
    }
    // Set before SetText, because the label is masked by the content type in force when it is
    // refreshed. SetText needs no focus.
    field->contentType = InputField::ContentType::Password;
    field->SetText("abc");
    EXPECT_EQ(field->textComponent->text(), "***");
}

TEST_F(InputFieldTest, BrokenUtf8BecomesReplacementCharacters) {
    field->ActivateInputField();
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xfe escape.
    field->AppendText(
        "a\xff\xfe"
        "b");
    // EF BF BD is U+FFFD in UTF-8; each of the two invalid bytes yields one.
    EXPECT_EQ(field->text(),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST_F(InputFieldTest, KeyboardInputReachesTheSelectedField) {
    ASSERT_TRUE(UiDriver::Click(field->gameObject()));
    // Both reach the field in the same frame: the text is inserted first, then Backspace takes off
    // the 'i'.
    Input::AddText("hi");
    Input::SetKey(KeyCode::Backspace, true);
    Frame();
    EXPECT_EQ(field->text(), "h");
    // Released so that the second frame brings Escape alone.
    Input::SetKey(KeyCode::Backspace, false);
    Input::SetKey(KeyCode::Escape, true);
    Frame();
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace naval
