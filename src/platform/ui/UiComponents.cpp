/*
 * Makes the interface components known to the component registry under the names templates use.
 * Most types register themselves through their own RegisterType; the layout groups, the event
 * system and the two links are registered directly here. In those direct cases the type name is
 * registered first and its fields are attached afterwards.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventLink.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace naval {

void UiComponents::RegisterAll() {
    auto& r = ComponentRegistry::Instance();
    RectTransform::RegisterType();
    Canvas::RegisterType();
    CanvasScaler::RegisterType();
    CanvasGroup::RegisterType();
    RectMask2D::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    Text::RegisterType();
    Outline::RegisterType();
    Button::RegisterType();
    Toggle::RegisterType();
    ToggleGroup::RegisterType();
    Slider::RegisterType();
    Scrollbar::RegisterType();
    ScrollRect::RegisterType();
    InputField::RegisterType();
    LayoutElement::RegisterType();
    GridLayoutGroup::RegisterType();
    ContentSizeFitter::RegisterType();
    EventTrigger::RegisterType();
    // The two layout groups share the fields of a common base, so RegisterFields runs once for
    // each concrete name. Registering the name has to come first: a field handed to UiFields::Add
    // for an unknown type is logged and dropped.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    HorizontalOrVerticalLayoutGroup::RegisterFields("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    HorizontalOrVerticalLayoutGroup::RegisterFields("VerticalLayoutGroup");
    // The event system exposes a single field here, while the two links below are registered by
    // name alone, with no fields added.
    r.Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    r.Register<EventLink>("EventLink");
    r.Register<TweenLink>("TweenLink");
}

}  // namespace naval
