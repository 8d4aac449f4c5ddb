/*
 * Builds tweens that read and write one property of an interface component through a pair of small
 * accessors. A null component gives back a default Tweener. The accessors capture the raw pointer
 * and do not check it again, so a tween must not run on after its component is gone. Typing works
 * differently: it animates a character count and rebuilds the label's text from that.
 */
#include "platform/ui/UiTweens.h"

#include <cmath>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"

namespace naval {

Tweener UiTweens::Fade(CanvasGroup* g, float to, float duration) {
    if (g == nullptr) return {};
    return Tweens::To<float>([g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, duration,
                             g->gameObject(), g);
}

Tweener UiTweens::Fade(Graphic* g, float to, float duration) {
    if (g == nullptr) return {};
    return Tweens::To<float>([g] { return g->color().a; },
                             [g](float v) {
                                 // The colour is read afresh on each step and only alpha replaced,
                                 // so red, green and blue changes made meanwhile survive.
                                 Color c = g->color();
                                 c.a = v;
                                 g->SetColor(c);
                             },
                             to, duration, g->gameObject(), g);
}

Tweener UiTweens::ColorTo(Graphic* g, Color to, float duration) {
    if (g == nullptr) return {};
    return Tweens::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration,
                             g->gameObject(), g);
}

Tweener UiTweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    if (rt == nullptr) return {};
    return Tweens::To<Vector2>([rt] { return rt->anchoredPosition(); },
                               [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, to, duration,
                               rt->gameObject(), rt);
}

Tweener UiTweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    if (rt == nullptr) return {};
    return Tweens::To<Vector2>([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, to,
                               duration, rt->gameObject(), rt);
}

Tweener UiTweens::FillAmount(Image* image, float to, float duration) {
    if (image == nullptr) return {};
    return Tweens::To<float>([image] { return image->fillAmount(); },
                             [image](float v) { image->SetFillAmount(v); }, to, duration, image->gameObject(),
                             image);
}

// Works on decoded characters, so a multi-byte UTF-8 sequence is never cut. Tags are copied before
// the count is tested, which lets a closing tag directly after the last shown character through:
// "<b>Hi</b>!" with count 2 gives "<b>Hi</b>", and with count 0 gives "<b>".
std::string UiTweens::TypedPrefix(const std::string& text, int count, bool richText) {
    const std::u32string t = TextGenerator::Decode(text);
    std::u32string out;
    int shown = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (richText && t[i] == U'<') {
            const std::size_t close = t.find(U'>', i);
            // A '<' with no '>' after it falls through and counts as an ordinary character.
            if (close != std::u32string::npos) {
                out.append(t, i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        if (shown >= count) break;
        out.push_back(t[i]);
        ++shown;
        ++i;
    }
    return TextGenerator::Encode(out);
}

Tweener UiTweens::Type(Text* label, std::string text, float duration, bool richText) {
    if (label == nullptr) return {};
    // Tags are left out of the total because TypedPrefix does not count them. "<b>Hi</b>" gives 2,
    // so over one second a character arrives every half second.
    const int total =
        static_cast<int>(TextGenerator::Decode(richText ? TextGenerator::StripTags(text) : text).size());
    return Tweens::Value(
               0.0f, static_cast<float>(total),
               [label, text, richText](float v) {
                   // The small offset absorbs float error before rounding down: 2.99995 shows
                   // three characters, not two.
                   label->SetText(TypedPrefix(text, static_cast<int>(std::floor(v + 1e-4f)), richText));
               },
               duration)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

}  // namespace naval
