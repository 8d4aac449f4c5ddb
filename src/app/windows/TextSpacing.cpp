/*
 * Shifts glyph vertices sideways after the text mesh is built. It reads the expanded triangle
 * stream, six entries per glyph, and writes the moved corners back to the mesh's four vertices per
 * glyph.
 */
#include "app/windows/TextSpacing.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"

namespace naval {

void TextSpacing::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() <= 0) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const int n = vh.currentIndexCount();
    // Six entries or fewer hold at most the first glyph, which stays put.
    if (n < 7) return;
    for (int i = 6; i < n && i < static_cast<int>(stream.size()); ++i) {
        const int g = i / 6;
        UIVertex& v = stream[static_cast<std::size_t>(i)];
        current = i < count ? _textSpacing : 0.0f;
        // With count 11, spacing 37 and NoteX 35.6, glyph 1 moves by 37 and glyph 2, from entry 12
        // on, by 35.6.
        if (i < count) {
            v.position.x += _textSpacing * static_cast<float>(g);
        } else if (i > count) {
            v.position.x += NoteX;
        }
        // Corners 0, 1 and 2 come as entries 0, 1, 2 of the glyph, corner 3 as
        // entry 4; entries 3 and 5 repeat corners 2 and 0.
        const int k = i % 6;
        // Entry 10 is glyph 1 with k = 4, so it is written to vertex 4 * 1 + 3 = 7.
        if (k <= 2) {
            vh.SetUIVertex(v, 4 * g + k);
        } else if (k == 4) {
            vh.SetUIVertex(v, 4 * g + 3);
        }
    }
}

void TextSpacing::RegisterType() {
    ComponentRegistry::Instance()
        .Register<TextSpacing>("TextSpacing")
        .Field("_textSpacing", &TextSpacing::_textSpacing)
        .Field("count", &TextSpacing::count)
        .Field("NoteX", &TextSpacing::NoteX);
}

}  // namespace naval
