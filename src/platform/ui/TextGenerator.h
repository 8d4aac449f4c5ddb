#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutGroup.h"

namespace naval {

class Font;

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the width
    bool truncate = false;  // drop lines below the rectangle
    Vector2 extents;        // rectangle size
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
};

// A visible glyph placed in the rectangle's local space.
struct GlyphQuad {
    char32_t character = 0;
    int size = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Color color;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    int lineCount = 0;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
};

// One character of a text after rich-text tags are applied.
struct StyledChar {
    char32_t c;
    Color color;
    int size;
};

// Lays text out with a font: rich-text colour and size tags, line breaks,
// wrapping (at spaces, or between any two CJK characters), alignment.
class TextGenerator {
  public:
    static TextLayout Generate(std::string_view utf8, const TextGenerationSettings& s);
    // The text's characters with their styles; tags that do not parse stay as text.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool richText, Color color, int size);
    // The text without its rich-text tags.
    static std::string StripTags(std::string_view utf8);
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
};

}  // namespace naval
