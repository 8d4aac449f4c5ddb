/*
 * Finds the loading window's controls, shows progress on them and closes the window at the end. A
 * control that is not found stays null and is passed over, so a template may lack some of them.
 * Closing goes through the current scene's window manager if that holds the window.
 */
#include "app/windows/LoadingWindowView.h"

#include "app/windows/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFields.h"

namespace naval {

void LoadingWindowView::init() {
    progressUI = GetControl<Slider>("Slider");
    progressValue = GetControl<Text>("ProgressText");
    VerTest = GetControl<Text>("VerText");
    if (VerTest != nullptr) VerTest->SetText(Application::version());
}

void LoadingWindowView::SetProgressValue(float value) {
    if (progressUI != nullptr) progressUI->SetValue(value / 100.0f);
    // The cast drops the fraction, so 99.9 reads "99%" and "100%" appears only once the value
    // reaches 100.
    if (progressValue != nullptr) progressValue->SetText(std::to_string(static_cast<int>(value)) + "%");
}

void LoadingWindowView::Finish() {
    UIManager* m = UIManager::Instance();
    if (m != nullptr && m->IsLoad(InstanceName)) {
        CloseWindow();
        return;
    }
    // The scene it was carried into made no window manager: nobody else would close it.
    Debug::LogWarning("LoadingWindow: no window manager holds \"" + InstanceName + "\"; removed directly");
    // Destruction waits for the end of the frame; switching the object off hides it at once.
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}

void LoadingWindowView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<LoadingWindowView>("LoadingWindowView")
        .Field("Styletime", static_cast<float LoadingWindowView::*>(&WindowView::Styletime));
    UiFields::Enum("LoadingWindowView", "windeowStyle",
                   static_cast<WindowView::WindeowStyle LoadingWindowView::*>(&WindowView::windeowStyle));
}

}  // namespace naval
