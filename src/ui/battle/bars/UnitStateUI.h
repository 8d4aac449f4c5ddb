#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace naval {

class LayoutGroup;

// One timed state icon; ends when the combat clock passes its end time.
class UnitStateUIItem final : public Component {
  public:
    bool Use() const { return use_; }
    void Init(int endTime);
    // False while the end time has not passed; else disarms and gives true.
    bool CanEnd();
    void ViewState(bool show);

    static void RegisterType();

    int _endTime = 0;

  private:
    bool use_ = false;
};

// The row of state icons above a unit (such as the taunt icon), side by side.
class UnitStateUI final : public Component {
  public:
    static constexpr int ItemWidth = 40;
    static constexpr const char* kAssetFolder = "Effects/";

    std::map<std::string, UnitStateUIItem*> _list;
    LayoutGroup* _group = nullptr;
    bool _show = false;
    int _useNum = 0;

    void ShowState(const std::string& name, int endTime);
    void ViewState(bool show);
    void RefreshLayout();

    static void RegisterType();

  protected:
    // Hides ended icons; never shows one.
    void FixedUpdate() override;
};

}  // namespace naval
