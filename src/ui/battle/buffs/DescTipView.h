#pragma once

#include <cstdint>

#include "app/windows/UIView.h"
#include "platform/engine/Vector3.h"
#include "ui/battle/buffs/IRightDownPanel.h"

namespace naval {

class GameObject;
class Image;
class RectTransform;
class Text;

// The description tip of a skill or a buff, shown beside the control after a
// wait (a skill tip after 2 s of real time, a buff tip at once).
class DescTipView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* BgImg = nullptr;
    RectTransform* Info = nullptr;
    Text* NameText = nullptr;
    Text* CdText = nullptr;
    Text* Desc = nullptr;
    int heightD_Value = 90;
    int widthMin_Value = 400;
    int widthMax_Value = 600;
    int widthD_Value = 40;
    int height = 200;
    static constexpr float _delayTime = 2.0f;
    bool ChangeCDPosition = true;

    void ToWait(int32_t id, int32_t lv, DescType type, Vector3 pos, bool ignore);
    void Show();
    void SetInfo();
    void SetDescField(float w);
    void CheckBuffId(int32_t id);
    void Hide();
    bool Waiting() const { return _waitToShow; }
    bool Shown() const;
    int32_t ShownId() const { return _id; }

    static void RegisterType();

  protected:
    void Start() override { Hide(); }
    void Update() override { Show(); }

  private:
    bool _waitToShow = false;
    float _showTime = 0.0f;
    Vector3 _pos;
    int32_t _id = 0;
    int32_t _lv = 0;
    DescType _type = DescType::Skill;
};

}  // namespace naval
