#pragma once

#include <cstdint>
#include <string>

#include "app/windows/UIView.h"

namespace naval {

class GameObject;
class IRightDownPanel;
class Image;
class RectTransform;
class Text;

// One icon of the buff bar: the buff's icon and type badge, its stack count
// and the elapsed share of its time, counted locally between the reports.
class BuffItemView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* BgImg = nullptr;
    Image* TypeImg = nullptr;
    Image* IconImg = nullptr;
    Image* MaskImg = nullptr;
    Text* NumText = nullptr;
    RectTransform* DescPos = nullptr;
    RectTransform* DescBtn = nullptr;
    int32_t Id = 0;

    void Init(IRightDownPanel* rd) { _rd = rd; }
    void View(bool show);
    void SetIcon(const std::string& icon);
    void SetNum(int32_t num);
    void SetBuffType(int32_t type);
    void SetCd(float cur, float max);
    int32_t Level() const { return _level; }
    const std::string& Icon() const { return _icon; }
    int32_t Num() const { return _num; }
    bool Counting() const { return _showCd; }

    void OnDown(GameObject*);
    void OnUp(GameObject*);

    static void RegisterType();

  protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    bool _showCd = false;
    float _curTime = 0.0f;
    float _maxTime = 0.0f;
    int32_t _level = 0;
    std::string _icon;
    int32_t _num = 0;
    IRightDownPanel* _rd = nullptr;
};

}  // namespace naval
