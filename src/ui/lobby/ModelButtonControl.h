#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/tables/Building.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Physics.h"
#include "platform/ui/UiEvent.h"
#include "ui/lobby/BuildMode.h"

namespace naval {

class MainIslandsMediator;
class ModelButton;

// The harbour's building menu: places a model per "Building" row, turns a
// touch that begins and ends on one building into its selection, and keeps
// the touch gates: the count of windows that cover the islands and the
// network gate.
class ModelButtonControl final : public Component {
  public:
    ~ModelButtonControl() override;
    static ModelButtonControl* Instance() { return msInstance; }

    // Through the shared instance when there is one (callers may run without the islands).
    static void ToggleCheckIfPresent(bool check, int tag);
    static void ToggleNetWorkIfPresent(bool connect);

    UiEvent<BuildMode> ModeChangeEvent;

    // A covering window opens (false) or goes (true). The count never goes
    // below 0: a stray release must not leave the gate open under the next window.
    void ToggleCheck(bool check, int tag);
    void ToggleNetWork(bool connect) { _connectNet = connect; }
    void ToggleMode(BuildMode mode);
    void ChangeUIView();
    void RefreshUpgradeState() { ChangeUIView(); }
    bool CheckUpgradeState(int buildId) const;
    BuildLv GetUpLv(int buildId) const;
    void SetMainUI(MainIslandsMediator* mainUI) { _mainUI = mainUI; }
    BuildMode Mode() const { return _mode; }

    bool checkClick() const { return _checkClick; }
    int checkState() const { return _checkState; }
    bool connectNet() const { return _connectNet; }
    ModelButton* Button(int buildId) const;
    ModelButton* currentButton() const { return _currentBtn; }

    static constexpr const char* kModelFolder = "UI/Prefab/MainMenu/";
    static constexpr float kRayLength = 100.0f;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void InitBtn();
    void HideAllBtn();
    ModelButton* CreatBtn(const Building& row);
    void UpdateBtnState();
    void CheckBtnDown(Vector2 screen);
    void ProcessBtnUp(Vector2 screen);
    ModelButton* RayCast(Vector2 screen);
    void ChangeView();
    void ShowUpgradeUI();
    void HideUpgradeUI();

    static inline ModelButtonControl* msInstance = nullptr;

    MainIslandsMediator* _mainUI = nullptr;
    BuildMode _mode = BuildMode::Normal;
    std::vector<Building> _btnData;
    std::map<int, ModelButton*> _btnList;
    RaycastHit raycastHit;
    Ray ray;
    ModelButton* tempButton = nullptr;
    ModelButton* _currentBtn = nullptr;
    bool _checkClick = true;
    int _checkState = 0;
    bool _connectNet = true;
    bool touchOnInterface_ = false;
};

}  // namespace naval
