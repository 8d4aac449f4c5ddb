#pragma once

#include <cstdint>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Graphic;
class Text;

// A one-line (or multi-line) text entry. Pressing it selects and focuses it;
// while focused it takes the typed UTF-8 text and the editing keys
// (Backspace, Delete, arrows, Home, End; Return ends a single-line edit,
// Escape ends it too). Characters the content type refuses and characters
// past the limit are dropped. The label shows the text (stars for
// passwords); the placeholder shows while the text is empty.
class InputField final : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit, MultiLineNewline };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    // Return (or the keypad's Enter) in a field that does not take new lines: after onEndEdit.
    UiEvent<const std::string&> onSubmit;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // in characters; 0: none
    bool readOnly = false;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { Set(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
    bool isFocused() const { return focused_; }
    // The frame in which Return or Escape last ended an edit (-1: never); that key was the field's.
    std::int64_t lastKeyEndFrame() const { return keyEndFrame_; }
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);

    void ActivateInputField();
    void DeactivateInputField();
    // Typed text at the caret (what the keyboard sends while focused).
    void AppendText(std::string_view utf8);
    void ProcessKey(KeyCode key);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(std::string t, bool notify);
    bool Accepts(char32_t c, const std::u32string& current, int at) const;
    void UpdateLabel();

    std::string text_;
    int caret_ = 0;  // in characters
    bool focused_ = false;
    std::int64_t keyEndFrame_ = -1;
};

}  // namespace naval
