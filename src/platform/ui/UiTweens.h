#pragma once

#include <string>

#include "platform/engine/Vector2.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Color.h"

namespace naval {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

// Tween shortcuts for interface parts; each ends when its object goes.
class UiTweens {
  public:
    static Tweener Fade(CanvasGroup* g, float to, float duration);
    static Tweener Fade(Graphic* g, float to, float duration);
    static Tweener ColorTo(Graphic* g, Color to, float duration);
    static Tweener AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static Tweener SizeDelta(RectTransform* rt, Vector2 to, float duration);
    static Tweener FillAmount(Image* image, float to, float duration);
    // Types `text` into the label one character at a time; with richText a
    // tag appears whole, so colours apply as the characters arrive.
    static Tweener Type(Text* label, std::string text, float duration, bool richText = true);
    // The first `count` characters of a text, tags kept whole and not counted.
    static std::string TypedPrefix(const std::string& text, int count, bool richText);
};

}  // namespace naval
