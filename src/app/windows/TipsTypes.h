#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/tables/Singleton.h"

namespace naval {

class GameObject;
class RectTransform;

namespace UITips {

enum class TipsType { TipsType_Null = 0, TipsType_100 = 1 };

// The member's name ("TipsType_100"); empty for a value that is no member.
std::string_view TipsTypeName(int kind);

class TipsTypeControl;

// One kind of tip: opens its window beside a control and closes it when the
// pointer leaves the control.
class TipsTypeBase {
  public:
    virtual ~TipsTypeBase() = default;

    RectTransform* button = nullptr;
    RectTransform* tips = nullptr;
    std::string windowName;

    virtual void OpenTipsWindow(RectTransform* control, TipsTypeControl& owner);
    virtual void CurrentWindow(TipsTypeControl&) {}

    // Remembers the window; a registered one becomes the tip and the control's exit closes it.
    void SetWindowName(const std::string& name);
    // Makes the control's pointer exit close the tip window.
    void CloseOpenTipsWindow();
    void CloseOpenTipsWindow(GameObject* control);

    // Creates the tip class named "UITips." + member name; null for no such class.
    static std::unique_ptr<TipsTypeBase> Create(std::string_view className);
};

// The text tip: the window "UITips_Text".
class TipsType_100 final : public TipsTypeBase {
  public:
    void CurrentWindow(TipsTypeControl& owner) override;
};

class TipsTypeControl {
  public:
    std::unique_ptr<TipsTypeBase> m_win;
    TipsType m_TipsType = TipsType::TipsType_Null;

    void SetTipsType(TipsType kind);
    void SetWindow(std::unique_ptr<TipsTypeBase> win) { m_win = std::move(win); }
    void GetWindow(GameObject* control);
};

}  // namespace UITips

// Entry of the tip mechanism: a control's pointer enter with a tip kind.
class UITipsTriggerMgr : public Singleton<UITipsTriggerMgr> {
  public:
    UITipsTriggerMgr() : pTipeStateControl(std::make_unique<UITips::TipsTypeControl>()) {}
    std::unique_ptr<UITips::TipsTypeControl> pTipeStateControl;
    void OnEnter(GameObject* control, int kind);
};

}  // namespace naval
