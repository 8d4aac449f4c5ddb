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
    // text wrapped at the current width.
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
    std::uint64_t atlasGeneration_ = 0;
};

}  // namespace naval
