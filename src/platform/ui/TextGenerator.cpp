/*
 * Turns UTF-8 text into positioned glyph quads. Parse() decodes the bytes and resolves tags into
 * characters that each carry a colour and size; Generate() breaks those into lines, measures them,
 * and then places glyphs from the top line down. Placement needs the finished line list, since
 * alignment depends on the width of each line and the total height. No state is kept between
 * calls.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Font.h"

namespace naval {

// The lead byte gives the sequence length and the top bits, and each continuation byte adds six
// more. For E8 88 B0 the value goes 0x8, 0x208, 0x8230.
std::u32string TextGenerator::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t c = 0;
        if (b < 0x80)
            c = b, n = 1;
        else if ((b & 0xE0) == 0xC0)
            c = b & 0x1F, n = 2;
        else if ((b & 0xF0) == 0xE0)
            c = b & 0x0F, n = 3;
        else if ((b & 0xF8) == 0xF0)
            c = b & 0x07, n = 4;
        // A length of 0 means a stray continuation byte or an invalid lead byte. The size check
        // stops a sequence cut off by the end of the text from being read past it.
        bool ok = n > 0 && i + static_cast<std::size_t>(n) <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Only one byte is skipped, so a good character right after the broken one survives: E8 41
        // gives the replacement character and then 'A'.
        if (!ok) {  // a broken byte becomes the replacement character
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string TextGenerator::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// length counts from '<' to '>' inclusive. color and size have meaning only for the matching open
// kinds.
struct Tag {
    enum Kind { None, ColorOpen, ColorClose, SizeOpen, SizeClose, Style } kind = None;
    std::size_t length = 0;
    Color color;
    int size = 0;
};

// A tag at position i of the text, or kind None.
Tag ReadTag(std::u32string_view t, std::size_t i) {
    Tag tag;
    const std::size_t close = t.find(U'>', i);
    if (close == std::u32string_view::npos) return tag;
    const std::string body = TextGenerator::Encode(t.substr(i + 1, close - i - 1));
    // For "<size=80>" at position 0, close is 8, the body is the seven characters "size=80" and
    // the length is 9. The length is set even if the body turns out not to be a tag, so callers
    // must test kind first.
    tag.length = close - i + 1;
    if (body == "/color")
        tag.kind = Tag::ColorClose;
    else if (body == "/size")
        tag.kind = Tag::SizeClose;
    else if (body == "b" || body == "/b" || body == "i" || body == "/i")
        tag.kind = Tag::Style;
    else if (body.rfind("color=", 0) == 0) {
        std::string v = body.substr(6);
        // One matching pair of quotes is removed; the size check keeps a lone quote from counting
        // as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (auto c = Color::ParseHtml(v)) tag.kind = Tag::ColorOpen, tag.color = *c;
    } else if (body.rfind("size=", 0) == 0) {
        const std::string v = body.substr(5);
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must use up the whole value and lie in 1 to 512, so "20px", "0" and a quoted
        // size leave the kind at None and the tag shows as typed.
        if (ec == std::errc() && p == v.data() + v.size() && n > 0 && n <= 512)
            tag.kind = Tag::SizeOpen, tag.size = n;
    }
    return tag;
}

// The range is wide: it takes in everything from 0x2E80 up, emoji such as U+1F6A2 included. The
// replacement character is excepted, so a broken byte opens no break point.
bool IsCjk(char32_t c) {
    return c >= 0x2E80 && c != 0xFFFD;
}

}  // namespace

std::vector<StyledChar> TextGenerator::Parse(std::string_view utf8, bool richText, Color color, int size) {
    const std::u32string t = Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(t.size());
    // Colours and sizes have separate stacks, so their tags may overlap without nesting. The
    // bottom entry is the base style and is not popped, which keeps back() valid.
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    for (std::size_t i = 0; i < t.size();) {
        if (richText && t[i] == U'<') {
            const Tag tag = ReadTag(t, i);
            bool used = true;
            switch (tag.kind) {
                case Tag::ColorOpen:
                    colors.push_back(tag.color);
                    break;
                case Tag::ColorClose:
                    // A surplus closing tag changes nothing but is still removed from the text.
                    if (colors.size() > 1) colors.pop_back();
                    break;
                case Tag::SizeOpen:
                    sizes.push_back(tag.size);
                    break;
                case Tag::SizeClose:
                    if (sizes.size() > 1) sizes.pop_back();
                    break;
                case Tag::Style:
                    break;
                case Tag::None:
                    // The '<' is then output as a plain character and scanning goes on right after
                    // it, so a real tag further along is still found.
                    used = false;
                    break;
            }
            if (used) {
                i += tag.length;
                continue;
            }
        }
        out.push_back({t[i], colors.back(), sizes.back()});
        ++i;
    }
    return out;
}

std::string TextGenerator::StripTags(std::string_view utf8) {
    std::u32string out;
    // The colour and size are placeholders, as only the characters are kept.
    for (const StyledChar& c : Parse(utf8, true, Color::white(), 1)) out.push_back(c.c);
    return Encode(out);
}

TextLayout TextGenerator::Generate(std::string_view utf8, const TextGenerationSettings& s) {
    TextLayout out;
    Font* font = s.font;
    if (font == nullptr) return out;
    const std::vector<StyledChar> chars = Parse(utf8, s.richText, s.color, s.fontSize);
    // Empty text, or text made only of tags, has zero width, height and line count, not the height
    // of one blank line.
    if (chars.empty()) return out;

    // Break into lines of character index ranges.
    struct Line {
        std::size_t begin, end;  // [begin, end)
        float width;
        int maxSize;
    };
    std::vector<Line> lines;
    // A limit of 0 means no wrapping, whether wrap is off or the rectangle has no width.
    const float limit = s.wrap ? s.extents.x : 0.0f;
    std::size_t start = 0;
    // start may equal the size: that pass adds the empty line after a final newline.
    while (start <= chars.size()) {
        float w = 0.0f;
        std::size_t i = start;
        std::size_t lastBreak = std::string::npos;  // index after which a break may go
        float widthAtBreak = 0.0f;
        // One past the size marks that the text ended on this line; a newline or a wrap replaces
        // it.
        std::size_t next = chars.size() + 1;
        std::size_t end = chars.size();
        for (; i < chars.size(); ++i) {
            const StyledChar& c = chars[i];
            if (c.c == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            const float adv = font->GetGlyph(c.c, c.size).advance;
            // The small tolerance keeps text that fits exactly from wrapping through rounding. The
            // test i > start leaves at least one character on each line, so the loop advances even
            // when the rectangle is narrower than a glyph.
            if (limit > 0.0f && w + adv > limit + 0.01f && i > start) {
                // Without a usable break point the word is cut at the character that did not fit.
                // A break at the start itself is refused, since it would give an empty line.
                if (lastBreak != std::string::npos && lastBreak > start) {
                    end = lastBreak;
                    w = widthAtBreak;
                } else {
                    end = i;
                }
                next = end;
                // Spaces at the break are dropped.
                while (next < chars.size() && chars[next].c == U' ') ++next;
                break;
            }
            w += adv;
            if (c.c == U' ') {
                // A break at a space leaves the space off the line, while one beside a CJK
                // character comes after the current character and keeps it.
                lastBreak = i;
                widthAtBreak = w - adv;
            } else if (IsCjk(c.c) || (i + 1 < chars.size() && IsCjk(chars[i + 1].c))) {
                lastBreak = i + 1;
                widthAtBreak = w;
            }
        }
        if (i >= chars.size()) end = chars.size();
        int maxSize = 0;
        float lw = 0.0f;
        for (std::size_t k = start; k < end; ++k) {
            maxSize = std::max(maxSize, chars[k].size);
            lw += font->GetGlyph(chars[k].c, chars[k].size).advance;
        }
        // A line that ends in spaces is measured without them.
        for (std::size_t k = end; k > start && chars[k - 1].c == U' '; --k)
            lw -= font->GetGlyph(U' ', chars[k - 1].size).advance;
        // A blank line has no characters to take a size from, so it gets the height of the base
        // font size.
        lines.push_back({start, end, lw, maxSize == 0 ? s.fontSize : maxSize});
        if (next > chars.size()) break;
        start = next;
        // Spaces dropped at a wrap can reach the end of the text, and no empty line should follow
        // them. After a final newline one should: "a\nb\n" makes three lines.
        if (start == chars.size() && chars.back().c != U'\n') break;
    }

    float totalH = 0.0f;
    std::vector<float> heights;
    for (const Line& l : lines) {
        const float h = font->LineHeight(l.maxSize) * s.lineSpacing;
        heights.push_back(h);
        totalH += h;
        // Width and height cover all lines, including those that truncation drops below.
        out.width = std::max(out.width, l.width);
    }
    out.height = totalH;
    out.lineCount = static_cast<int>(lines.size());

    // The anchor value is read as a row and a column of a three by three grid: 4 gives 4 % 3 = 1
    // and 4 / 3 = 1, so both factors are 0.5. This relies on the order of the TextAnchor values.
    const int a = static_cast<int>(s.alignment);
    const float ax = static_cast<float>(a % 3) * 0.5f;
    const float ay = static_cast<float>(a / 3) * 0.5f;
    // The origin is the pivot and y points up: a 400 by 200 rectangle with a centred pivot has
    // left -200, top 100 and bottom -100.
    const float left = -s.pivot.x * s.extents.x;
    const float top = (1.0f - s.pivot.y) * s.extents.y;
    const float bottom = top - s.extents.y;
    // With top 100, height 200, 50 of text and a factor of 0.5 the first line starts at 100 - 75 =
    // 25. Text taller than the rectangle makes the gap negative, so centred text sticks out above
    // as well as below.
    float lineTop = top - (s.extents.y - totalH) * ay;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float lineBottom = lineTop - heights[li];
        // The first line is kept even if it does not fit, and only the bottom edge is tested.
        if (s.truncate && lineBottom < bottom - 0.01f && li > 0) {
            out.lineCount = static_cast<int>(li);
            break;
        }
        const float baseline = lineTop - font->Ascender(l.maxSize) * s.lineSpacing;
        float pen = left + (s.extents.x - l.width) * ax;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const StyledChar& c = chars[k];
            const Font::Glyph& g = font->GetGlyph(c.c, c.size);
            // Spaces and other glyphs without area get no quad but still move the pen, so glyph
            // indexes do not match character indexes.
            if (g.width > 0.0f && g.height > 0.0f) {
                GlyphQuad q;
                q.character = c.c;
                q.size = c.size;
                q.x0 = pen + g.bearingX;
                q.x1 = q.x0 + g.width;
                q.y1 = baseline + g.bearingY;
                q.y0 = q.y1 - g.height;
                q.color = c.color;
                out.glyphs.push_back(q);
            }
            pen += g.advance;
        }
        lineTop = lineBottom;
    }
    return out;
}

}  // namespace naval
