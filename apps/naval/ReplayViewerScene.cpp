#include "ReplayViewerScene.h"

#include <vector>

#include "BattleWiring.h"
#include "app/contexts/MvcsManager.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/objects/capture/OccupyPoint_CD.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/replay/ReplayBar.h"

namespace naval {

namespace {

// The skill panel stands above the viewer's bar, where it shows the ship's skills and their
// cooldowns; a replay's skills cannot be cast, so it takes no touches (they reach the sea).
class SkillPanelAboveBar final : public Component {
  protected:
    void LateUpdate() override {
        if (lifted_) return;
        Engine* engine = Engine::Current();
        Scene* scene = engine != nullptr ? engine->sceneManager().GetActiveScene() : nullptr;
        if (scene == nullptr) return;
        for (GameObject* root : scene->GetRootGameObjects()) {
            NRightDownView* panel =
                root->IsDestroyed() ? nullptr : root->GetComponentInChildren<NRightDownView>(true);
            if (panel == nullptr) continue;
            if (auto* rect = panel->gameObject()->GetComponent<RectTransform>())
                rect->SetOffsetMin({rect->offsetMin().x, rect->offsetMin().y + ReplayBar::kHeight});
            auto* group = panel->gameObject()->GetComponent<CanvasGroup>();
            if (group == nullptr) group = panel->gameObject()->AddComponent<CanvasGroup>();
            group->interactable = false;
            group->blocksRaycasts = false;
            lifted_ = true;
            return;
        }
    }

  private:
    bool lifted_ = false;
};

}  // namespace

void ShowReplayBattle(ReplaySessionOptions& options, std::function<void()> started) {
    options.tickAfterSteps = false;
    options.standAside = true;
    options.sceneContent = [] {
        AddLocalBattleHud();
        GameObject* bar = GameObject::Create("ReplayViewerBar");
        bar->AddComponent<ReplayBar>();
        bar->AddComponent<SkillPanelAboveBar>();
    };
    options.onStart = [started = std::move(started)] {
        AddLocalBattleHudTeardown();
        if (const WarLevelItem* level = WarLevelMgr::Instance().GetItem(Constant::WarlevelId))
            GameMusicMgr::GetInstance().PlayMusicByScene(level->WarLevel_SceneName);
        AddBattleView();
        if (started) started();
    };
    options.onShown = RebuildBattleView;
}

void RebuildBattleView() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return;
    // The HUD's windows take the own ship (its skill buttons, the store, the score's own counts).
    if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
    IRoleView& view = IRoleView::Current();
    for (int32_t index : roles->GetRoleList()) {
        WarRole* role = roles->GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit == nullptr) continue;
        // The next rendered frame sets its model, bar and effects shown or hidden anew.
        role->_notevisualState = false;
        if (!unit->Dead()) {
            view.InitEffect(*role);
            role->SetTopUI();
            view.InitFOWRevealer(*role);
            // Hidden in grass or by a skill: the stealth look.
            if (unit->Invisible != nullptr && unit->Invisible->FinalInvisibleState)
                role->InvisibleState(true);
            // A ghost's look and an invincible one (the second covers the first, as it does live).
            if (unit->Ghost) unit->GhostState(true);
            if (unit->Invincible) unit->InvincibleState(true);
            // The team bar's icon and health of a hero.
            if (role->m_type == WarRoleType::Hero) {
                UnitServices::Current().SetTopUIIconSignal(role->PlayerID());
                if (const AttributeModule* attrib = role->Attrib())
                    UnitServices::Current().SetTopUIHpSignal(role->PlayerID(),
                                                             attrib->GetHpRatio().ToFloat());
            }
        }
        if (GameObject* go = role->gameObject())
            if (MiniMapElement* icon = go->GetComponent<MiniMapElement>(); icon != nullptr && icon->enabled())
                icon->Announce();
    }
    // The progress points: each placed, its owner and its progress as they stand (a tower point
    // shows its tower, a role of its own).
    if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) {
        IOccupyPointView& capture = IOccupyPointView::Current();
        std::vector<const OccupyPoint_CD*> placed;
        for (const OccupyPointTableItem& row : OccupyPointTableMgr::Instance().GetAllItem()) {
            const auto* point =
                dynamic_cast<const OccupyPoint_CD*>(points->GetPointByIndex(row.OccupyPoint_Index));
            if (point == nullptr) continue;
            Transform* at = point->GetGuaDian();
            capture.PointPlaced(point->m_Index, at, row.OccupyPoint_Radius);
            if (point->own != WarRoleOwn::Neutral) capture.PointCaptured(point->m_Index, point->own, at);
            placed.push_back(point);
        }
        // The rings wake before they take their progress.
        if (Engine* engine = Engine::Current()) engine->Tick(0.0f);
        for (const OccupyPoint_CD* point : placed)
            capture.ProgressChanged(point->m_Index, point->own, point->oldPD, point->progress());
    }
}

}  // namespace naval
