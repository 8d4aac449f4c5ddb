#pragma once

#include "platform/ui/BaseMeshEffect.h"

namespace naval {

// Moves a text's glyphs sideways after layout: the leading `count` entries of
// the vertex stream (six per glyph) by `_textSpacing` per glyph index, every
// later one by `NoteX`. The first glyph never moves.
class TextSpacing final : public BaseMeshEffect {
  public:
    float _textSpacing = 0.0f;
    int count = 0;
    float current = 0.0f;
    float NoteX = 0.0f;

    void ModifyMesh(VertexHelper& vh) override;

    static void RegisterType();
};

}  // namespace naval
