#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextGenerator.h"

namespace naval {

class Font;

// A label drawn with a font: one quad per visible glyph, sampling the font's
// glyph atlas. Rich-text colour and size tags apply unless supportRichText
// is off, in which case they show as typed.
class Text : public Graphic, public ILayoutElement {
  public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    Font* font() const;
    void SetFont(Font* f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);

    // Width of the text on one line per hard line break; height of the
    // text wrapped at the current width. Both are laid out once and kept
    // until the text, its settings or (for the height) the width change.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // The current layout in local space.
    const TextLayout& layout();

    const Object* mainTexture() const override;

    static void RegisterType();

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    TextGenerationSettings Settings(Vector2 extents) const;
    bool MeshStale() const override;

    std::string text_;
    Font* font_ = nullptr;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;

  private:
    void Changed();
    TextLayout layout_;
    Vector2 layoutExtents_{-1.0f, -1.0f};
    Color layoutColor_;
    bool layoutDirty_ = true;
    // A preferred size with everything it was measured from: template fields
    // are written without the setters, so the cache checks the values
    // themselves (a text without its own font follows the default one).
    struct Measure {
        bool valid = false;
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        float lineSpacing = 0.0f;
        bool richText = false;
        bool wrap = false;
        float width = 0.0f;  // the width a height was measured at
        float value = 0.0f;
        bool Matches(const Text& t, const Font* f, float atWidth) const;
    };
    Measure MeasureOf(const Font* f, float atWidth, float value) const;
    mutable Measure preferredWidth_;
    mutable Measure preferredHeight_;
    std::uint64_t atlasGeneration_ = 0;
};

}  // namespace naval
