/*
 * Registers the window's view class and binds its controls by field name, so that a window
 * template can fill them in.
 */
#include "ui/lobby/SoundOptionView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

// The strings are the names a template refers to, so renaming one here means changing the template
// too. A control left unbound stays null, which SoundOptionMediator tests for.
void SoundOptionView::RegisterType() {
    RegisterWindowView<SoundOptionView>()
        .Field("Mask", &SoundOptionView::Mask)
        .Field("CloseBtn", &SoundOptionView::CloseBtn)
        .Field("MusicBtn", &SoundOptionView::MusicBtn)
        .Field("MusicDisableTip", &SoundOptionView::MusicDisableTip)
        .Field("MusicSlider", &SoundOptionView::MusicSlider)
        .Field("EffectBtn", &SoundOptionView::EffectBtn)
        .Field("EffectDisableTip", &SoundOptionView::EffectDisableTip)
        .Field("EffectSlider", &SoundOptionView::EffectSlider);
}

}  // namespace naval
