#pragma once

#include <memory>
#include <vector>

#include "foundation/tables/Building.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tweener.h"

namespace naval {

class IBuildOnClick;
class MeshRenderer;
class ModelRenderState;

// One building of the islands: its row, its function and its press show.
class ModelButton final : public Component {
  public:
    ModelButton();
    ~ModelButton() override;

    const Building* info() const { return hasInfo_ ? &_info : nullptr; }
    IBuildOnClick* handler() const { return _onClick.get(); }
    bool CanUpgrade() const { return _canUpgrade; }
    void SetCanUpgrade(bool on) { _canUpgrade = on; }

    void SetInfo(const Building* row);
    void Clear();
    // Creates the function named by the row's ClickEvent; none for an unknown name.
    void SetClick();
    void OnDown();
    void OnSelect();
    void OpenFunc();
    void Upgrade();
    // The press show: a short punch of the model's scale.
    void ShowAnim(bool show);
    bool animPlaying() const { return _anim.IsPlaying(); }
    void SetMat();
    void ShowUpgrede() { SetMat(); }
    void HideUpgrade();
    void ShowArrow();
    void ChangeSelectState(bool select);
    void CancelSelect() { ShowAnim(false); }
    void UpgradeSuccess();

    static constexpr int kUpgradeEffect = 2000;

  protected:
    void Awake() override;

  private:
    std::unique_ptr<IBuildOnClick> _onClick;
    Building _info;
    bool hasInfo_ = false;
    bool _canUpgrade = false;
    Tweener _anim;
    GameObject* _arrow = nullptr;
    MeshRenderer* _arrowRenderer = nullptr;
    std::vector<ModelRenderState*> _mrs;
    bool mrsFound_ = false;
};

}  // namespace naval
