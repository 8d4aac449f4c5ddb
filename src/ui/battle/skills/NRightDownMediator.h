#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "battle/actions/skills/SkillEnums.h"
#include "platform/engine/Vector3.h"
#include "ui/battle/buffs/IRightDownPanel.h"
#include "ui/battle/skills/HeroLinks.h"

namespace naval {

class BuffItem;
class BuffItemView;
class GameObject;
class NRightDownView;
class RectTransform;
class SkillItem;
class SkillItemView;
class SkillTable;
class WarRole;

// The skill panel of the battle HUD, bound to the own hero when the role-init
// signal says it exists. It shows what the hero's skill module, unit and buff
// module report; every action that changes the battle (a cast, learning,
// replacing a skill) leaves it as an input record through the input manager.
class NRightDownMediator final : public WindowMediator, public IRightDownPanel {
  public:
    NRightDownView* view = nullptr;
    RoleInitSignal* roleInitSingle = nullptr;

    std::vector<int32_t> _usIds;
    std::vector<int32_t> _esIds;
    std::vector<int32_t> _isIds;
    std::map<int32_t, SkillItemView*> _skills;
    std::vector<int32_t> _buffIds;
    std::map<int32_t, BuffItemView*> _buffs;
    SkillItemView* _newSkillView = nullptr;
    int32_t _lastNewIndex = -1;
    int32_t curSkillId = 0;
    bool inCancel = false;
    std::function<void()> _cancelEvt;
    bool _showReplace = false;
    int32_t _selectId = 0;
    int32_t _selectIndex = -1;
    bool _firstSelect = false;

    // Defers a call until the store window closes; false when no store is open (the call is not
    // kept). Installed by the store window. A call kept past this panel's removal does nothing.
    static inline std::function<bool(std::function<void()>)> DeferUntilStoreCloses;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    static bool MixSkill();
    static WarRole* Hero();

    void RoleInit();
    void BindDelegate();
    void SetSkillInfo();
    void SetUnitSkill(const std::vector<SkillItem*>& skills, RectTransform* area, std::vector<int32_t>& ids);
    void SetUnitSkill(const SkillTable* skills, RectTransform* area, std::vector<int32_t>& ids);
    void SetOtherSkill(const SkillTable* skills, RectTransform* area, SkillSource source, std::vector<int32_t>& ids);
    void RefreshOtherSkillPos();
    void RefreshItemSkill();
    void RefreshUSLevel();
    void LearnSkill(int32_t id);
    void RefreshCd(int32_t id, float cur, float max);
    void RefreshDuration(int32_t id, float cur, float max);
    void RefreshBan(int32_t id, bool ban);
    void RefreshUse(int32_t id, bool use);
    void RefreshRead(int32_t id, float cur, float max);
    void ToPlayEffect();
    void PlayGetSkillFx();

    // Press side of the skill buttons.
    void OnSkill(int32_t id);
    void ShowJoy(Vector3 world);
    bool UpSkill();
    void HideJoy();
    void CancelView(bool show);
    void CancelSkillView(bool show);
    void CancelState(bool on);
    bool IsCurSkill(int32_t id) const { return id != 0 && id == curSkillId; }
    void EnterCancel(GameObject*) { CancelState(true); }
    void ExitCancel(GameObject*) { CancelState(false); }
    void JoyState(bool on);
    void RefreshJoyPos(Vector3 world);
    bool CancelSkillEvt(int32_t id, std::function<void()> evt);
    void OnCancel(GameObject*);
    void OnStop() { UpSkill(); }

    // Tips and the buff bar.
    void WaitShowDesc(int32_t id, DescType type) override;
    void HiedDesc() override;
    void DescCheckBuffId(int32_t id);
    void SetBuffInfo();
    void SetBuff(const std::vector<BuffItem*>& buffs, std::vector<int32_t>& ids);
    void RemoveBuff(int32_t id) override;

    // Skill replacement.
    bool ShowReplace() const { return _showReplace; }
    void ReplaceState(bool show, int32_t id);
    void SelectSkill(int32_t id);
    void ConfirmReplace();
    void ReplaceSuccess();

    SkillItemView* Button(int32_t id) const;
    const HeroLinks& Links() const { return links_; }

  private:
    void UnbindId(int32_t id, bool toPool);
    void FillUnitSlots(const std::vector<SkillItem*>& shown, RectTransform* area, std::vector<int32_t>& ids);
    void DropBuffIcon(int32_t id);

    ListenerId roleInit_ = 0;
    // The registered panel and its registration, for calls that outlive a panel (the store's
    // close list): they check both, so a later panel at the same address is not mistaken for it.
    static inline NRightDownMediator* registered_ = nullptr;
    static inline uint64_t registrations_ = 0;
    uint64_t registration_ = 0;
    // The skill whose second press _cancelEvt holds.
    int32_t curCancelId_ = 0;
    HeroLinks links_;
};

}  // namespace naval
