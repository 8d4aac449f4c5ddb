/*
 * Turns typed characters and editing keys into changes of one UTF-8 string. The caret counts
 * decoded characters, not bytes, so an edit decodes the text, changes it at the caret, encodes it
 * again and hands it to Set, which applies the limit, refreshes the label and raises
 * onValueChanged. Focus gates the input: AppendText and ProcessKey do nothing until
 * ActivateInputField has run, and DeactivateInputField closes the edit with onEndEdit. While the
 * field is selected, OnUpdateSelected feeds it the frame's text first and its keys second.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiRefs.h"

namespace naval {

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
}  // namespace

// Judges one character against the text so far and the position it would take. It is asked for
// typed text alone; text given to SetText skips it.
bool InputField::Accepts(char32_t c, const std::u32string& cur, int at) const {
    if (c < 0x20 && !(c == U'\n' && lineType == LineType::MultiLineNewline)) return false;
    if (c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus sign must be the first character and the sole one: with "12" and the caret
            // at 2 it is refused, with the caret at 0 it gives "-12".
            return IsDigit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // The last term refuses ASCII that is not a letter and lets everything from 0x80 up
            // pass, so '7' is dropped while an accented letter or an ideograph is kept.
            return c == U' ' || c == U'\'' || c == U'-' || !(c < 0x80 && !IsAsciiLetter(c));
        case ContentType::EmailAddress:
            return c > 0x20 && c < 0x7F;
        default:
            return true;
    }
}

// The limit cuts whole characters because it is applied to the decoded text: with a limit of 2,
// three ideographs keep two, not two bytes.
void InputField::Set(std::string t, bool notify) {
    std::u32string s = TextGenerator::Decode(t);
    if (characterLimit > 0 && static_cast<int>(s.size()) > characterLimit)
        s.resize(static_cast<std::size_t>(characterLimit));
    std::string clean = TextGenerator::Encode(s);
    // The caret must stay within the new text, since AppendText inserts at it unchecked. Text set
    // from code leaves it in place unless the text became shorter.
    caret_ = std::min(caret_, static_cast<int>(s.size()));
    // Equal text raises no event, but the label is still refreshed, because contentType or
    // textComponent may have changed since the last call.
    if (clean == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(TextGenerator::Decode(text_).size()));
}

void InputField::UpdateLabel() {
    if (textComponent != nullptr) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            // One star for each character, not byte: two ideographs of three bytes show two stars.
            textComponent->SetText(std::string(TextGenerator::Decode(text_).size(), '*'));
        } else {
            textComponent->SetText(text_);
        }
    }
    if (placeholder != nullptr) placeholder->SetEnabled(text_.empty());
}

// Returns early when already focused, so a click during an edit does not throw the caret back to
// the end.
void InputField::ActivateInputField() {
    if (focused_ || readOnly || !IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(TextGenerator::Decode(text_).size());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again finds the field unfocused and
    // onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

// Inserts what passes the filters one character at a time, then calls Set once, so a pasted string
// raises a single onValueChanged.
void InputField::AppendText(std::string_view utf8) {
    if (!focused_ || readOnly) return;
    std::u32string cur = TextGenerator::Decode(text_);
    const std::u32string add = TextGenerator::Decode(utf8);
    bool changed = false;
    for (char32_t c : add) {
        if (c == U'\r' || (c == U'\n' && lineType != LineType::MultiLineNewline)) continue;
        // The limit counts characters already in the field, and nothing later in the input could
        // fit either, hence break and not continue.
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) break;
        // Checked against the growing text, so a second '.' within the same input is refused too.
        if (!Accepts(c, cur, caret_)) continue;
        cur.insert(cur.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    if (changed) Set(TextGenerator::Encode(cur), true);
}

void InputField::ProcessKey(KeyCode key) {
    if (!focused_) return;
    std::u32string cur = TextGenerator::Decode(text_);
    const int n = static_cast<int>(cur.size());
    switch (key) {
        case KeyCode::Backspace:
            if (!readOnly && caret_ > 0) {
                cur.erase(static_cast<std::size_t>(caret_ - 1), 1);
                // Moved before Set, whose clamp would not do it: "abc" with the caret at 2 becomes
                // "ac" with the caret at 1, while clamping alone would leave 2.
                --caret_;
                Set(TextGenerator::Encode(cur), true);
            }
            break;
        case KeyCode::Delete:
            if (!readOnly && caret_ < n) {
                cur.erase(static_cast<std::size_t>(caret_), 1);
                Set(TextGenerator::Encode(cur), true);
            }
            break;
        case KeyCode::LeftArrow:
            caret_ = std::max(0, caret_ - 1);
            break;
        case KeyCode::RightArrow:
            caret_ = std::min(n, caret_ + 1);
            break;
        case KeyCode::Home:
            caret_ = 0;
            break;
        case KeyCode::End:
            caret_ = n;
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (lineType == LineType::MultiLineNewline) {
                AppendText("\n");
            } else {
                // Stamped before the edit ends, so listeners of onEndEdit and onSubmit already
                // read this frame from lastKeyEndFrame.
                keyEndFrame_ = Time::frameCount();
                DeactivateInputField();
                onSubmit.Invoke(text_);
            }
            break;
        case KeyCode::Escape:
            // Escape keeps what was typed; it differs from Return in not raising onSubmit.
            keyEndFrame_ = Time::frameCount();
            DeactivateInputField();
            break;
        default:
            break;
    }
}

// Refocuses a field whose edit ended by key, as DeactivateInputField itself does not touch the
// selection.
void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    // Text goes in before the keys: "hi" and Backspace arriving in one frame leave "h".
    if (!Input::inputString().empty()) AppendText(Input::inputString());
    for (KeyCode k : Input::keysDown()) {
        ProcessKey(k);
        // Keys that follow the Return or Escape that ended the edit are dropped.
        if (!focused_) break;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // text_ is registered as a plain field and can be filled without Set, so the label and
    // placeholder are brought in line here.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling the field in mid-edit still raises onEndEdit, before the base class handles the
    // change.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::RegisterType() {
    ComponentRegistry::Instance()
        .Register<InputField>("InputField")
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("textComponent", &InputField::textComponent);
    UiFields::Enum("InputField", "contentType", &InputField::contentType);
    UiFields::Enum("InputField", "lineType", &InputField::lineType);
    RefField<InputField, Graphic>("InputField", "placeholder", &InputField::placeholder);
    Selectable::RegisterFields("InputField");
}

}  // namespace naval
