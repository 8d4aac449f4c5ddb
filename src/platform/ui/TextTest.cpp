/*
 * Checks labels from text to mesh: measured sizes, tags, wrapping, cached sizes, alignment,
 * truncation and mesh effects. Most expected values are built from the default font's own advances
 * and line heights, so they follow the font's metrics. Labels are made under a fresh canvas by the
 * fixture, and results are read through layout(), the preferred sizes or mesh(), which bring
 * themselves up to date after a change.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Font.h"
#include "platform/ui/Outline.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class TextTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use the default
        // font without a null check.
        ASSERT_NE(Font::Default(), nullptr) << "the CJK font " << Font::kDefaultPath << " is missing";
        canvas = MakeCanvas();
    }
    // No font is set, so the label uses the default one, the same that Advance() measures with.
    Text* Label(const std::string& s, Vector2 size, int fontSize = 40) {
        RectTransform* rt = MakeRect(canvas, "Label", {}, size);
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return t;
    }
    static float Advance(char32_t c, int size) { return Font::Default()->GetGlyph(c, size).advance; }
    GameObject* canvas = nullptr;
};

TEST_F(TextTest, PreferredWidthSumsTheFontsAdvances) {
    Text* t = Label("Fleet 舰队", {1000, 100});
    float expected = 0.0f;
    for (char32_t c : std::u32string(U"Fleet 舰队")) expected += Advance(c, 40);
    EXPECT_FLOAT_EQ(t->preferredWidth(), expected);
    // The wrapping and alignment tests count on this when they work out widths from 40 per
    // ideograph.
    EXPECT_FLOAT_EQ(Advance(U'舰', 40), 40.0f);  // ideographs are one em wide
    EXPECT_FLOAT_EQ(t->preferredHeight(), Font::Default()->LineHeight(40));
}

TEST_F(TextTest, EmojiAndSymbolsAreDrawnFromTheSymbolFace) {
    // Typed into a chat line beside CJK text: each one takes room and has pixels in the atlas.
    for (char32_t c : std::u32string(U"🚢⚓😀☠")) {
        // Names the code point in a failure message, since the checks in the loop are the same for
        // each character.
        SCOPED_TRACE(static_cast<std::uint32_t>(c));
        const Font::Glyph& g = Font::Default()->GetGlyph(c, 40);
        EXPECT_TRUE(g.present);
        EXPECT_GT(g.advance, 10.0f);
        EXPECT_TRUE(Font::Default()->AtlasGlyph(c, 40).valid);
    }
    Text* t = Label("舰长:🚢⚓😀", {1000, 100});
    // Six characters, none of them blank, give six quads.
    EXPECT_EQ(t->layout().glyphs.size(), 6u);
    EXPECT_GT(t->preferredWidth(), 3 * 40.0f + 3 * 10.0f);
    // The CJK face still draws what it has.
    EXPECT_FLOAT_EQ(Advance(U'舰', 40), 40.0f);
}

TEST_F(TextTest, RichTextTagsColourAndSizeOrShowAsTyped) {
    Text* rich = Label("<color=#FF0000>Red</color> <size=80>Big</size>", {1000, 200});
    const TextLayout& l = rich->layout();
    // The space between the words has no quad, so indexes 0 to 2 are "Red" and 3 to 5 are "Big".
    ASSERT_EQ(l.glyphs.size(), 6u);
    EXPECT_EQ(l.glyphs[0].color, Color::red());
    EXPECT_EQ(l.glyphs[3].color, Color::white());
    EXPECT_EQ(l.glyphs[3].size, 80);
    // The space lies between the two tags and is therefore measured at the base size of 40.
    EXPECT_FLOAT_EQ(rich->preferredWidth(), Advance('R', 40) + Advance('e', 40) + Advance('d', 40) +
                                                Advance(' ', 40) + Advance('B', 80) + Advance('i', 80) +
                                                Advance('g', 80));
    // One line takes its height from the largest size on it.
    EXPECT_FLOAT_EQ(rich->preferredHeight(), Font::Default()->LineHeight(80));

    // With tags off, each typed character is drawn; the string has no spaces, so quads and
    // characters match in number.
    Text* plain = Label("<color=#FF0000>Red</color>", {1000, 200});
    plain->SetSupportRichText(false);
    EXPECT_EQ(plain->layout().glyphs.size(), std::u32string(U"<color=#FF0000>Red</color>").size());

    // A tag that does not parse stays as text.
    EXPECT_EQ(TextGenerator::StripTags("<colour=red>a</color>"), "<colour=red>a");
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenIdeographs) {
    const float word = Advance('a', 40) * 3;
    // The rectangle holds two words but not the space between them, so each word gets a line of
    // its own.
    Text* t = Label("aaa aaa aaa", {word * 2, 400});
    EXPECT_EQ(t->layout().lineCount, 3);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 3 * Font::Default()->LineHeight(40));
    // The spaces at the breaks do not count towards the line width.
    EXPECT_FLOAT_EQ(t->layout().width, word);

    // Three ideographs take 120 of the 130 and a fourth would need 160, so the eight split into 3,
    // 3 and 2.
    Text* cjk = Label("大家思考打算将来", {130, 400});  // three ideographs to a line
    EXPECT_EQ(cjk->layout().lineCount, 3);
    cjk->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(cjk->layout().lineCount, 1);

    // The final newline opens a third, empty line.
    Text* lines = Label("a\nb\n", {400, 400});
    EXPECT_EQ(lines->layout().lineCount, 3);
}

// The preferred sizes are kept between layout passes: each change that moves
// them must still show.
TEST_F(TextTest, KeptPreferredSizesFollowTheTextSettingsAndWidth) {
    const float a = Advance('a', 40);
    const float line = Font::Default()->LineHeight(40);
    // The first word fills the width exactly, and the space after it is dropped at the wrap.
    Text* t = Label("aaa aaa", {a * 3, 400});
    EXPECT_FLOAT_EQ(t->preferredWidth(), 6 * a + Advance(' ', 40));
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * line);
    // This goes through the RectTransform and not through a Text setter, so only the width stored
    // with the cached height can reveal the change.
    t->rectTransform()->SetSizeDelta({a * 8, 400});
    EXPECT_FLOAT_EQ(t->preferredHeight(), line) << "a wider rectangle";
    // Two words and a space fit in the width of eight letters and a third word does not, hence two
    // lines. The preferred width still counts all four words, as it ignores wrapping.
    t->SetText("aaa aaa aaa aaa");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * line) << "a longer text";
    EXPECT_FLOAT_EQ(t->preferredWidth(), 12 * a + 3 * Advance(' ', 40));
    t->SetFontSize(80);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 12 * Advance('a', 80) + 3 * Advance(' ', 80)) << "a larger font";
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(t->preferredHeight(), Font::Default()->LineHeight(80)) << "no wrapping";
    t->SetLineSpacing(2.0f);
    // Two lines are compared at spacing 2 and then 1 with the text unchanged, so the spacing alone
    // must make the kept height out of date.
    t->SetText("a\nb");
    const float spaced = t->preferredHeight();
    t->SetLineSpacing(1.0f);
    EXPECT_LT(t->preferredHeight(), spaced) << "tighter lines";
}

// A template writes its fields without the setters (the harbour's name plates
// are measured before their text is written): the kept sizes still follow.
TEST_F(TextTest, KeptPreferredSizesFollowFieldsWrittenByATemplate) {
    Text* t = Label("", {400, 400});
    // Measuring the empty text first fills both caches, so the later checks fail if the old zeros
    // are returned.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 0.0f);
    const ComponentRegistry::Type* type = ComponentRegistry::Instance().Find("Text");
    ASSERT_NE(type, nullptr);
    // Parsing writes straight into the member without Changed(), so the caches still claim to be
    // valid and must notice the difference by comparing values.
    ASSERT_TRUE(type->FindField("text")->parse(*t, "aa", {}));
    ASSERT_TRUE(type->FindField("fontSize")->parse(*t, "80", {}));
    EXPECT_FLOAT_EQ(t->preferredWidth(), 2 * Advance('a', 80));
    EXPECT_FLOAT_EQ(t->preferredHeight(), Font::Default()->LineHeight(80));
}

TEST_F(TextTest, AlignmentPlacesTheLinesAndTruncationDropsOverflowingOnes) {
    Text* t = Label("舰队", {400, 200});
    t->SetAlignment(TextAnchor::MiddleCenter);
    const TextLayout& l = t->layout();
    // A quad starts at the pen position plus the glyph's bearing, so taking the bearing off gives
    // the line's true left edge. It is worked out before the next layout() call, which overwrites
    // the layout that l refers to.
    const float left = l.glyphs.front().x0 - Font::Default()->GetGlyph(U'舰', 40).bearingX;
    EXPECT_NEAR(left, -40.0f, 1e-3f);  // 80 wide, centred on the pivot
    t->SetAlignment(TextAnchor::UpperLeft);
    // The rectangle is 400 wide around its pivot, so its left edge is at -200.
    EXPECT_NEAR(t->layout().glyphs.front().x0, -200.0f + Font::Default()->GetGlyph(U'舰', 40).bearingX,
                1e-3f);

    Text* tall = Label("a\nb\nc\nd", {400, 100});
    // Two lines take 94 of the 100; a third would reach 141 and is dropped with all that follow.
    EXPECT_EQ(tall->layout().lineCount, 2);  // 47 px lines in 100 px
    tall->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(tall->layout().lineCount, 4);
}

TEST_F(TextTest, MeshHasAQuadPerGlyphAndOutlineAddsFourCopies) {
    Text* t = Label("ab c", {400, 100});
    // Three visible glyphs with four vertices and six indices each; the space adds none.
    EXPECT_EQ(t->mesh().currentVertCount(), 12);
    EXPECT_EQ(t->mesh().currentIndexCount(), 18);
    const UIVertex& v = t->mesh().vertices()[0];
    EXPECT_GT(v.uv0.x + v.uv0.y, 0.0f);  // sampled from the glyph atlas
    t->gameObject()->AddComponent<Outline>();
    t->SetVerticesDirty();
    // The original quads and four copies of them make five times the indices.
    EXPECT_EQ(t->mesh().currentIndexCount(), 18 * 5);
}

// Shifts every glyph after the first sideways, like a letter-spacing effect.
class Spread final : public BaseMeshEffect {
  public:
    // Sideways shift per glyph: the second glyph moves by one step, the third by two.
    float step = 0.0f;
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // The stream has six vertices per glyph, two triangles, so i / 6 is the glyph's index and
        // starting at 6 leaves the first glyph in place.
        for (std::size_t i = 6; i < stream.size(); ++i)
            stream[i].position.x += step * static_cast<float>(i / 6);
        // The stream must take the place of the old mesh and not add to it; the test below counts
        // 24 vertices for four glyphs.
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(TextTest, MeshEffectsRewriteTheVertexStreamOnEveryRebuild) {
    Text* t = Label("舰队出航", {400, 100});
    // The mesh itself holds four vertices per glyph, so index 4 here and index 6 in the triangle
    // stream are the same corner.
    const float x1 = t->mesh().vertices()[4].position.x;  // second glyph's first corner
    auto* spread = t->gameObject()->AddComponent<Spread>();
    spread->step = 10.0f;
    // step is a plain field, so setting it does not ask for a rebuild.
    t->SetVerticesDirty();
    std::vector<UIVertex> stream;
    t->mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 24u);
    EXPECT_FLOAT_EQ(stream[6].position.x, x1 + 10.0f);
    // Vertex 18 opens the fourth glyph, shifted by 3 * 10. Taking that off gives the x0 of the
    // layout, which the effect leaves untouched.
    EXPECT_FLOAT_EQ(stream[18].position.x - 30.0f, t->layout().glyphs[3].x0);
    spread->SetEnabled(false);  // disabling an effect rebuilds without it
    t->mesh().GetUIVertexStream(stream);
    EXPECT_FLOAT_EQ(stream[6].position.x, x1);
}

}  // namespace
}  // namespace naval
