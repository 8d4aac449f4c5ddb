#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

class GameObject;
class Image;
class NumItem;
class Text;
class Transform;

enum class NumType : int { None = 0, Hp = 1, Dmg = 2, Gold = 3 };

// What a number is listed in (an overhead widget): told when the number ends.
class INumItemOwner {
  public:
    virtual void RemoveNumItem(NumItem* item) = 0;

  protected:
    ~INumItemOwner() = default;
};

// A short-lived number over a unit: a heal rising and fading, critical damage
// pulsing, gold paid rising with its coin. It returns itself to the scene's
// NumItemManager when its animation ends; the tweens run on real frame time.
class NumItem final : public Component {
  public:
    static constexpr const char* kTemplate = "UI/Prefab/UIItem/NumItem";
    static constexpr float duration = 1.0f;
    static constexpr float moveTime = 0.5f;
    static constexpr float changeTime = 0.5f;
    static constexpr float kRise = 80.0f;

    NumType _type = NumType::None;
    GameObject* obj = nullptr;
    Text* ShowText = nullptr;
    Image* Coin = nullptr;
    Text* CoinText = nullptr;
    Text* DmgText = nullptr;
    Tweener tw_move;
    Tweener tw_alpha;
    INumItemOwner* _topUi = nullptr;

    // Under `parent` at `offset`, then plays; a zero value goes straight back. False when it went back.
    bool Init_UI(int value, Transform* parent, Vector3 offset, bool detach, NumType type);
    void SetInfo(int value, NumType type);
    void PlayAnim();
    void Alpha();
    void Stop();
    void Remove();
    void SetTopUI(INumItemOwner* owner) { _topUi = owner; }
    void ViewState(bool show);

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    void KillTweens();
    Tweener pulse_;
};

}  // namespace naval
