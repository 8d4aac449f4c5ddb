#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/windows/UIView.h"
#include "math/FInt.h"
#include "platform/engine/Vector2.h"

namespace naval {

class ArrowLine;
class GameObject;
class Image;
class NRightDownMediator;
class RectTransform;
class ReplaceAnimal;
class Text;

// One skill button of the skill panel: a press aims (the hero's facing, or the
// direction of the pointer once it left the button), a release outside the
// cancel area queues the skill record. Shows what the skill module reports:
// the cooldown and effect countdowns, ban and usability, level pips and the
// learn button, and the looks of a replacement choice.
class SkillItemView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* IconImg = nullptr;
    Image* ProcessImg = nullptr;
    std::vector<Image*> LvImgs;
    Image* BanImg = nullptr;
    Image* MaskImg = nullptr;
    Text* CdText = nullptr;
    Text* NameText = nullptr;
    RectTransform* DescPoint = nullptr;
    RectTransform* JoyPoint = nullptr;
    GameObject* Btn = nullptr;
    GameObject* AddBtn = nullptr;
    // The pips are this object's children with an image (template).
    GameObject* LvRoot = nullptr;
    int32_t Index = 0;
    int32_t Id = 0;
    int32_t Source = 0;
    Image* BgImg = nullptr;
    Image* SelectedImg = nullptr;
    Image* ArrowImg = nullptr;
    Image* ArrowSImg = nullptr;
    GameObject* SelectedEff = nullptr;
    ArrowLine* Line = nullptr;
    ReplaceAnimal* RAnim = nullptr;

    void Init(NRightDownMediator* rd);
    void View(bool show);
    const std::string& Name() const { return _name; }
    void SetName(const std::string& name);
    int32_t Level() const { return _level; }
    void SetLv(int32_t lv);
    const std::string& Icon() const { return _icon; }
    void SetIcon(const std::string& icon);

    void SetCd(float cur, float max);
    void SetDuration(float cur, float max);
    void SetBan(bool ban);
    void SetUse(bool use);
    void SetAddState(bool show);
    void OnAdd();
    bool GuideBanUse() const;
    bool _canPress() const { return !_ban && _canUse && !GuideBanUse(); }
    bool ShowReplace() const;
    static bool MixSkill();

    void OnDown(GameObject*);
    // A desktop key's press and release at once, aimed along the screen direction `aim` (zero:
    // the ship's heading), as a tap of the button aimed that way.
    void KeyCast(Vector2 aim);
    void OnUp(GameObject*);
    void OnExit(GameObject*);
    void OnBeginDrag(Vector2 p);
    void OnDraging(Vector2 p);
    void OnEndDrag(Vector2 p);
    void ReSetAngle();
    void RefreshAngle(Vector2 p);
    void ToProcessSkill();
    void ProcessSkill();
    void OnCancel();
    void InitBtnPos();
    void SimulationCd();
    void SimulationDuration();

    void ReplaceState(bool show);
    void SelectState(bool selected);

    FInt Angle() const { return _angle; }
    bool Pressable() const { return _pressWired; }
    bool CdRunning() const { return _showCd; }
    bool CanUse() const { return _canUse && !_ban; }

    static void RegisterType();

  protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void PlayEffect(const char* name, GameObject* under, float z, bool detach = false);
    void CollectPips();
    void WirePress(bool on);
    void WireRelease(bool on);
    static void Shown(Image* img, bool on);

    Vector2 _btnUIPos;
    FInt _angle = FInt::Zero;
    bool _outArea = false;
    bool _refreshJoyPos = false;
    std::string _name;
    int32_t _level = 0;
    std::string _icon;
    bool _canUse = true;
    bool _ban = false;
    bool _showCd = false;
    float _curCd = 0.0f;
    float _maxCd = 0.0f;
    bool _showDuration = false;
    float _curDuration = 0.0f;
    float _maxDuration = 0.0f;
    bool _started = false;
    bool _pressWired = true;
    bool _releaseWired = true;
    NRightDownMediator* _rd = nullptr;
};

}  // namespace naval
