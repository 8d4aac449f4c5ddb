/*
 * Splits the dock's list into a view that holds the controls it looked up, an entry component that
 * knows its row, and a mediator that creates the entries and answers their clicks.
 */
#pragma once

#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "platform/engine/Component.h"

namespace naval {

class Button;
class Image;
class Text;

// The dock's list window: one entry per dock ship.
class DockView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "DockView";
    Button* BackButton = nullptr;
    Transform* DockItemParent = nullptr;
    void init();
    static void RegisterType();
};

// An entry of the dock list.
class DockItem final : public Component {
  public:
    Image* Head = nullptr;
    Text* Name = nullptr;
    Button* ButtonEvent = nullptr;
    // Index into DockManager's DockBaseConfigs, set by DockMediator::OnRegister right after
    // cloning.
    int EventIndex = 0;

    void Set(const std::string& spriteName, const std::string& name);
    void EventOnClick();
    void OnRemove();
    static void RegisterType();

  protected:
    void Start() override;
};

class DockMediator final : public WindowMediator {
  public:
    DockView* view = nullptr;
    // The prefab the entries are cloned from; if it is null, OnRegister creates no entries but
    // still hooks up the back button.
    const GameObject* DockItemObj = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    bool NeedDestroyWindow() const override { return true; }
    void OnRegister() override;
    void OnRemove() override {}
    void OnShow() override {}
    void OnHide() override {}

    void ShowMessage(int index);
    void Back();
};

}  // namespace naval
