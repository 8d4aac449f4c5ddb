/*
 * Registers the guide's component types and pairs each of its three window views with its
 * mediator, so that the window layer can open them.
 */
#include "ui/guide/windows/GuideWindows.h"

#include "app/windows/WindowRegistration.h"
#include "ui/guide/windows/GuideHighlightMask.h"
#include "ui/guide/windows/GuideUpRelay.h"
#include "ui/guide/windows/NoviceGuideMediator.h"
#include "ui/guide/windows/NoviceGuideSignMediator.h"
#include "ui/guide/windows/NoviceGuideSignView.h"
#include "ui/guide/windows/NoviceGuideView.h"
#include "ui/guide/windows/UITips_TextMediator.h"
#include "ui/guide/windows/UITips_TextView.h"

namespace naval {

// Can be called alone when only the component types are needed; it pairs no windows. A new guide
// component has to be added here, since Register takes its types from this list.
void GuideWindows::RegisterComponents() {
    GuideUpRelay::RegisterType();
    GuideHighlightMask::RegisterType();
    NoviceGuideView::RegisterType();
    NoviceGuideSignView::RegisterType();
    UITips_TextView::RegisterType();
}

void GuideWindows::Register() {
    RegisterComponents();
    RegisterWindowPair<NoviceGuideView, NoviceGuideMediator>();
    RegisterWindowPair<NoviceGuideSignView, NoviceGuideSignMediator>();
    RegisterWindowPair<UITips_TextView, UITips_TextMediator>();
}

}  // namespace naval
