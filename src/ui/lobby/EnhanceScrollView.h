#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/windows/IEnhanceScrollView.h"
#include "app/windows/UIMediator.h"
#include "app/windows/UIView.h"
#include "platform/di/Signal.h"
#include "platform/engine/Vector2.h"

namespace naval {

class Button;
class Camera;
class EnhanceItem;
class EnhanceScrollView;

// A curve through keys (parameter, value), straight between keys. Parameters
// repeat with period 1, so a card that leaves one end of the carousel comes
// back at the other and next/previous can go round for ever.
class EnhanceCurve {
  public:
    EnhanceCurve() = default;
    explicit EnhanceCurve(std::vector<std::pair<float, float>> keys);
    // "t,v;t,v;..." as templates write it; false (and no keys) on bad text.
    bool Parse(std::string_view text);
    bool empty() const { return keys_.empty(); }
    float Evaluate(float t) const;

  private:
    std::vector<std::pair<float, float>> keys_;
};

enum class ShowType { ShowType_Horizontal = 0, ShowType_Vertical = 1 };
// World input: drags found by ray casts into the 3D scene; interface input:
// drags delivered by the cards' event triggers.
enum class InputSystemType { WorldInput = 0, InterfaceInput = 1 };

class HeroInfoEnhanceItemSetIndexSignal final : public Signal<EnhanceItem*> {};
class EnhanceItemClickSignal final : public Signal<> {};

// One card of the carousel.
class EnhanceItem : public UIView {
  public:
    ShowType m_ShowType() const { return _ShowType; }
    void SetShowType(ShowType t) { _ShowType = t; }
    int CurveOffSetIndex() const { return curveOffSetIndex; }
    void SetCurveOffSetIndex(int i) { curveOffSetIndex = i; }
    int RealIndex() const { return curRealIndex; }
    void SetRealIndex(int i) { curRealIndex = i; }
    float CenterOffSet() const { return dCurveCenterOffset; }
    void SetCenterOffSet(float o) { dCurveCenterOffset = o; }

    void init() { OnInit(); }
    void UpdateScrollViewItems(float x, float depthCurveValue, int depthFactor, float itemCount, float y,
                               float scaleValue);

    virtual void OnClickEnhanceItem() {}
    virtual void OnInit() {}
    virtual void SetItemDepth(float /*depthCurveValue*/, int /*depthFactor*/, float /*itemCount*/) {}
    virtual void SetSelectState(bool /*isCenter*/) {}
    virtual void CanShow(bool show);

    // The coordinate on the layout axis.
    float AxisPosition() const;

  protected:
    void Awake() override;

    ShowType _ShowType = ShowType::ShowType_Horizontal;
    int curveOffSetIndex = 0;
    int curRealIndex = 0;
    float dCurveCenterOffset = 0.0f;
    Transform* mTrs = nullptr;
};

// The hero card: a button that asks to be centred.
class MyRavuEnhanceItemView final : public EnhanceItem {
  public:
    Button* uButton = nullptr;
    EnhanceItemClickSignal clickSignal;

    void OnInit() override;
    void OnClickEnhanceItem() override;
    // Later siblings draw in front: the card nearest the centre goes last.
    void SetItemDepth(float depthCurveValue, int depthFactor, float itemCount) override;
    void SetSelectState(bool) override {}

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    std::uint64_t click_ = 0;
};

// Reads world-input drags: the first touch, ray cast against the 3D scene.
class EnhanceScrollViewDragController final : public Component {
  public:
    Vector2 lastPosition;
    Vector2 cachedPosition;
    GameObject* dragTarget = nullptr;
    Camera* targetCamera = nullptr;
    int rayCastMask = 0;
    bool dragStart = false;

    void SetTargetCameraAndMask(Camera* camera, int mask) {
        targetCamera = camera;
        rayCastMask = mask;
    }
    GameObject* RayCast(Camera* camera, Vector2 screen) const;
    void ProcessTouchInput();
    void ProcessMouseInput();

  protected:
    void Update() override;
};

// A world-input drag surface: passes the drags it is sent to its carousel.
class DragEnhanceView final : public Component {
  public:
    EnhanceScrollView* enhanceScrollView = nullptr;
    void SetScrollView(EnhanceScrollView* view) { enhanceScrollView = view; }
    void OnEnhanceViewDrag(Vector2 delta);
    void OnEnhaneViewDragEnd();

    static void RegisterType();

  protected:
    void Awake() override;
};

// Cards on a parameter line: each card sits at the carousel's parameter plus
// its offset, and three curves give its position, scale and depth there; the
// card at 0.5 is in front. Clicks and next/previous tween to a card; drags move
// the line and snap to the nearest card when they end.
class EnhanceScrollView final : public UIView, public IEnhanceScrollView {
  public:
    ShowType m_ShowType = ShowType::ShowType_Horizontal;
    InputSystemType inputType = InputSystemType::WorldInput;
    EnhanceCurve scaleCurve;
    EnhanceCurve positionCurve;
    EnhanceCurve depthCurve{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    int startCenterIndex = 0;
    float cellWidth = 100.0f;
    float totalHorizontalWidth = 500.0f;
    float yFixedPositionValue = 0.0f;
    float lerpDuration = 0.2f;
    float mCurrentDuration = 0.0f;
    int mCenterIndex = 0;
    bool enableLerpTween = true;
    EnhanceItem* curCenterItem = nullptr;
    EnhanceItem* preCenterItem = nullptr;
    bool canChangeItem = true;
    float dFactor = 0.2f;
    float originHorizontalValue = 0.1f;
    float curHorizontalValue = 0.5f;
    int depthFactor = 5;
    Camera* sourceCamera = nullptr;
    EnhanceScrollViewDragController* dragController = nullptr;
    int m_nShowCout = 6;
    std::vector<EnhanceItem*> listEnhanceItems;
    std::vector<EnhanceItem*> listSortedItems;
    std::vector<EnhanceItem*> m_halfListSortedItems;
    float factor = 0.001f;

    void init();
    void UpdateEnhanceScrollView(float fValue);
    float GetXPosValue(float sliderValue, float added) const;
    float GetScaleValue(float sliderValue, float added) const;
    void SortEnhanceItem();
    static int SortPosition(const EnhanceItem* a, const EnhanceItem* b);
    static int SortPosition1(const EnhanceItem* a, const EnhanceItem* b);
    int GetMoveCurveFactorCount(EnhanceItem* preCenter, EnhanceItem* newCenter);
    void SetHorizontalTargetItemIndex(EnhanceItem* selectItem);
    void OnBtnRightClick();
    void OnBtnLeftClick();
    void LerpTweenToTarget(float originValue, float targetValue, bool needTween);
    void TweenViewToTarget();
    void OnTweenOver();
    void DisableLerpTween() { enableLerpTween = false; }
    void OnDragEnhanceViewMove(Vector2 delta) override;
    void OnDragEnhanceViewEnd() override;
    void EnableDrag(bool isEnabled);

    static void RegisterType();

  protected:
    void Update() override;

  private:
    // Curve keys as the template writes them, read when the view wakes.
    std::string scaleCurveKeys, positionCurveKeys, depthCurveKeys;
    int showType_ = 0, inputType_ = 0;
    void Awake() override;
};

class EnhanceScrollMediator final : public UIMediator {
  public:
    static constexpr const char* kCardTemplate = "UI/Prefab/HeroInfItem";
    static constexpr int kCards = 6;

    EnhanceScrollView* view = nullptr;
    HeroInfoEnhanceItemSetIndexSignal* setHorizontalTargetItemIndexSignal = nullptr;

    void Inject(Injector& in) override {
        UIMediator::Inject(in);
        in(view)(setHorizontalTargetItemIndexSignal);
    }
    void OnRegister() override;
    void OnRemove() override;
    void AddHeroInfo();
    void SetHorizontalTargetItemIndexSignal(EnhanceItem* item);

  private:
    std::uint64_t listener_ = 0;
};

class MyRavuEnhanceItemMediator final : public UIMediator {
  public:
    MyRavuEnhanceItemView* view = nullptr;
    HeroInfoEnhanceItemSetIndexSignal* setHorizontalTargetItemIndexSignal = nullptr;

    void Inject(Injector& in) override {
        UIMediator::Inject(in);
        in(view)(setHorizontalTargetItemIndexSignal);
    }
    void OnRegister() override;
    void OnRemove() override;
    void setItemIndexSignal();

  private:
    std::uint64_t listener_ = 0;
};

}  // namespace naval
