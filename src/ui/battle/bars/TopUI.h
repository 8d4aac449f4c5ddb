#pragma once

#include <string>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "foundation/tables/UnitSubType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "ui/battle/bars/ScopedCallback.h"
#include "ui/battle/numbers/NumItem.h"

namespace naval {

class GameObject;
class IReadInfo;
class Unit;
class UnitInfo;
class UnitStateUI;
class WarRole;

// The overhead widget of one role: its bar (by unit kind), state icons, the
// cast bar of other units and the floating numbers. Fed by the role code
// through the HUD's ITopUI; reads the simulation and never writes it.
class TopUI final : public Component, public INumItemOwner {
  public:
    static constexpr const char* kTemplate = "UIItem/TopUI";
    // Render layers of the cast bar: drawn by the HUD's camera, or by none.
    static constexpr int kShownLayer = 12;
    static constexpr int kHiddenLayer = 8;

    float _offSetY = 0.0f;
    bool _show = false;
    bool _emptyHp = false;
    WarRole* _role = nullptr;
    UnitInfo* _topBar = nullptr;
    UnitStateUI* _state = nullptr;
    std::vector<NumItem*> _numList;
    GameObject* _readInfo = nullptr;

    Unit* _unit() const;
    UnitCamp _camp() const;
    UnitMainType _maintype() const;
    UnitSubType _subType() const;
    bool show() const { return _show && !_emptyHp; }

    void Init(WarRole* role);
    void RefreshPos(Vector3 uiCamWorldPos);
    void ViewState(bool view);
    void RefreshHp(float max, float cur);
    void ShowHpNum(int value, bool crit, bool tip);
    void ShowGold(int value);
    void ShowState(const std::string& name, int durationMs);
    void OnRoleDestroy();
    void RemoveNumItem(NumItem* item) override;
    void RefreshExp(int ignored = 0);
    void RefreshRead(int skillId, float current, float max);
    bool HasUnitInfo() const { return true; }
    void SetOffset();
    void SetUnitInfo();
    void SetNickName();
    void NumViewState(bool v);
    void ReadViewState(bool v);
    void RegisterEvt();
    void RemoveEvt();
    void Damage(float, float) {}
    void HpUp(float, float) {}
    void Shield(float, float) {}
    void RefreshMp(float, float) {}

    // The unit kind the widget was made for (a change of ship may change the unit's).
    UnitMainType madeFor = UnitMainType::None;

    // Whether a handler of this widget is on the role's experience record or skill module.
    bool ListensToExp() const { return exp_.connected(); }
    bool ListensToRead() const { return read_.connected(); }

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    void RegisterExp();
    void RegisterRead();
    IReadInfo* ReadBar() const;

    ScopedCallback<int32_t> exp_;
    ScopedCallback<int32_t, float, float> read_;
};

}  // namespace naval
