#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/windows/WindowMediator.h"
#include "ui/guide/GuideSeams.h"

namespace naval {

class GameObject;
class NoviceGuideView;
class Text;
class Transform;

// The dialogue window's mediator: shows one look with its narrator text and
// picture, types the banner's text, makes the close button usable after a
// while and ends the guide event that opened the window when it closes.
class NoviceGuideMediator final : public WindowMediator {
  public:
    enum class NoviceGuideViewType {
        ViewType_Top = 0,
        ViewType_Girl1 = 1,
        ViewType_Girl2 = 2,
        ViewType_Big = 3
    };

    // The open argument.
    using Param = NoviceGuideParam;

    NoviceGuideView* view = nullptr;
    std::optional<Param> param;
    float ForcedTime = 3.5f;
    GameObject* btn = nullptr;
    GameObject* tipObj = nullptr;
    float fSpeed = 0.05f;
    Text* Showtext = nullptr;
    std::string sContent;
    int curPos = 0;
    bool typing = true;
    float movetime = 0.5f;
    std::array<std::string, 3> ImagList{"xinshou_caozuozhishi", "xinshou_caozuozhishi",
                                        "xinshou_caozuozhishi"};

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override { Show(); }
    void OnHide() override {}

    void Show();
    // Closes the window and ends the event that opened it.
    void CloseWindow();
    // The close button's click.
    void CleseWindow(GameObject* obj);
    // Makes the close button usable.
    void ForcedEnd();
    void Moved(Transform* t);
    void ShowText();
    void Typing();

    static bool IsViewType(int value) { return value >= 0 && value <= 3; }

  private:
    // Whether a newer dialogue window shows that event.
    bool EventShownElsewhere(int eventId) const;

    Param injected_;
    Transform* moving_ = nullptr;
};

}  // namespace naval
