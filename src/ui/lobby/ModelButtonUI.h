#pragma once

#include "foundation/tables/Building.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

class Image;
class Text;

// One building's screen overlay: its name plate, and in the upgrade mode the
// upgrade sign and "Lv a/b"; it follows the building's anchor on screen.
class ModelButtonUI final : public Component {
  public:
    ~ModelButtonUI() override;

    GameObject* Arrow = nullptr;
    Image* UpgradeState = nullptr;
    Text* Level = nullptr;
    Image* NameIcon = nullptr;
    // The building's name written on its plate; shown and hidden with the plate.
    Text* NameText = nullptr;

    void SetTarget(GameObject* anchor, const Building& row);
    void Init(GameObject* anchor, const Building& row) {
        SetTarget(anchor, row);
        SetNameIcon(true);
    }
    void UpdataPos();
    void ViewState(bool show);
    void ChangeUpgradeState(bool show, bool canUpgrade);
    void ShowUpgrade(bool canUpgrade);
    void ChangeLevelState(bool show, int nowLv, int toLv);
    void SetNameIcon(bool show);
    void SetArrowPos();

    bool upgradeAnimPlaying() const { return UpgradeAnim.IsPlaying(); }

    static constexpr Vector3 _offset{0.0f, 20.0f, 0.0f};
    static void RegisterType();

  protected:
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    GameObject* _target = nullptr;
    Building _data;
    Tweener UpgradeAnim;
    bool _showUpgrade = false;
    bool _showLevel = false;
    bool _showNameIcon = false;
};

}  // namespace naval
