/*
 * Keeps a label's string and style, and turns them on demand into a glyph layout, two preferred
 * sizes and a mesh. The setters store a value and call Changed(), which only marks results as out
 * of date. The work happens later in layout(), preferredWidth() and preferredHeight(), which pass
 * the output of Settings() to TextGenerator::Generate and keep what comes back. OnPopulateMesh()
 * draws from layout() and looks up each glyph's place in the font atlas.
 */
#include "platform/ui/Text.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

void Text::Changed() {
    layoutDirty_ = true;
    preferredWidth_.valid = false;
    preferredHeight_.valid = false;
    SetVerticesDirty();
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Changed();
}

// The fallback is looked up on each call and not stored, so font_ stays null for a label that
// follows the default font.
Font* Text::font() const {
    return font_ != nullptr ? font_ : Font::Default();
}

void Text::SetFont(Font* f) {
    font_ = f;
    Changed();
}

void Text::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    Changed();
}

void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    hOverflow_ = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    vOverflow_ = m;
    Changed();
}

TextGenerationSettings Text::Settings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.alignment = alignment_;
    s.wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = vOverflow_ == VerticalWrapMode::Truncate;
    s.extents = extents;
    s.color = color_;
    // Without a RectTransform the pivot keeps its default, the centre.
    if (const RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    return s;
}

// Colour and alignment are left out because neither changes a measured size.
bool Text::Measure::Matches(const Text& t, const Font* f, float atWidth) const {
    return valid && font == f && width == atWidth && fontSize == t.fontSize_ &&
           lineSpacing == t.lineSpacing_ && richText == t.richText_ &&
           wrap == (t.hOverflow_ == HorizontalWrapMode::Wrap) && text == t.text_;
}

// The values are positional and must follow the field order of Measure.
Text::Measure Text::MeasureOf(const Font* f, float atWidth, float value) const {
    return {true,    text_, f, fontSize_, lineSpacing_, richText_, hOverflow_ == HorizontalWrapMode::Wrap,
            atWidth, value};
}

// Layout groups and size fitters ask for the preferred sizes on every
// layout pass, several times a frame: a long text must not be laid out anew
// each time.
float Text::preferredWidth() const {
    const Font* f = font();
    // The width on one line does not depend on the rectangle, so 0 serves as the fixed width key.
    if (preferredWidth_.Matches(*this, f, 0.0f)) return preferredWidth_.value;
    TextGenerationSettings s = Settings({0.0f, 0.0f});
    s.wrap = false;
    s.truncate = false;
    preferredWidth_ = MeasureOf(f, 0.0f, TextGenerator::Generate(text_, s).width);
    return preferredWidth_.value;
}

float Text::preferredHeight() const {
    const Font* f = font();
    const RectTransform* rt = rectTransform();
    // A width of 0 turns wrapping off in Generate, so a label without a rectangle is measured by
    // its hard line breaks alone.
    const float width = rt ? rt->rect().width : 0.0f;
    if (preferredHeight_.Matches(*this, f, width)) return preferredHeight_.value;
    TextGenerationSettings s = Settings({width, 0.0f});
    s.truncate = false;
    preferredHeight_ = MeasureOf(f, width, TextGenerator::Generate(text_, s).height);
    return preferredHeight_.value;
}

const TextLayout& Text::layout() {
    const RectTransform* rt = rectTransform();
    const Vector2 extents = rt ? rt->rect().size() : Vector2{};
    // Size and colour are compared here because they can change without Changed() being called;
    // the colour matters because it is stored in each glyph quad. The returned reference is to the
    // cached member, so the next regeneration overwrites what a caller holds.
    if (layoutDirty_ || !(extents == layoutExtents_) || !(color_ == layoutColor_)) {
        layout_ = TextGenerator::Generate(text_, Settings(extents));
        layoutExtents_ = extents;
        layoutColor_ = color_;
        layoutDirty_ = false;
    }
    return layout_;
}

const Object* Text::mainTexture() const {
    return font();
}

bool Text::MeshStale() const {
    const Font* f = font();
    return f != nullptr && f->atlasGeneration() != atlasGeneration_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Font* f = font();
    if (f == nullptr) return;
    const TextLayout& l = layout();
    for (const GlyphQuad& q : l.glyphs) {
        const Font::AtlasEntry e = f->AtlasGlyph(q.character, q.size);
        const Color c = q.color;
        // Corners run bottom left, top left, top right, bottom right. The v coordinate is flipped
        // against y: the top edge y1 takes v0.
        vh.AddUIVertexQuad(
            {UIVertex{{q.x0, q.y0, 0}, c, {e.u0, e.v1}}, UIVertex{{q.x0, q.y1, 0}, c, {e.u0, e.v0}},
             UIVertex{{q.x1, q.y1, 0}, c, {e.u1, e.v0}}, UIVertex{{q.x1, q.y0, 0}, c, {e.u1, e.v1}}});
    }
    // Read after the glyph lookups; MeshStale() compares the font's current generation with this
    // one.
    atlasGeneration_ = f->atlasGeneration();
}

void Text::RegisterType() {
    // The names are the keys by which fields are found, and the members are bound directly, so
    // writing a field this way does not run Changed().
    ComponentRegistry::Instance()
        .Register<Text>("Text")
        .Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("supportRichText", &Text::richText_);
    Graphic::RegisterFields("Text");
    UiFields::Enum("Text", "alignment", &Text::alignment_);
    UiFields::Enum("Text", "horizontalOverflow", &Text::hOverflow_);
    UiFields::Enum("Text", "verticalOverflow", &Text::vOverflow_);
}

}  // namespace naval
