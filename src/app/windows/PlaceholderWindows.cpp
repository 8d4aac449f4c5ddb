#include "app/windows/PlaceholderWindows.h"

#include <algorithm>

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/windows/PlaceholderWindowMediator.h"
#include "app/windows/UIManager.h"
#include "foundation/Constant.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// Loads the tavern's (placeholder) template, registers it as "Drunkery" and hides it.
class PlaceholderHarbour final : public IHarbourStart {
  public:
    void AutoOpenDrunkery() override {
        UIManager* windows = UIManager::Instance();
        // A tavern window that is already open is left alone, so it is neither added twice nor
        // hidden under the player.
        if (windows == nullptr || windows->IsOpen("Drunkery")) return;
        const auto* prefab =
            AssetBundleUpdate::GetAsset<GameObject>(std::string(Constant::uiRespath) + "Drunkery");
        // Found once Register has run, since "DrunkeryView" is among the listed names.
        const WindowClass* view = WindowClass::Find("DrunkeryView");
        if (view == nullptr) return;
        if (UIWindowsState* state = windows->AddClass(*view, prefab, "Drunkery", {}))
            windows->HideWindow(*state);
    }
};

// AppHooks is given this object's address, so it lives as long as the program.
PlaceholderHarbour g_harbour;

}  // namespace

void PlaceholderWindowView::Awake() {
    WindowView::Awake();
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    const std::vector<std::string> battles = AppScenes::BattleSceneNames();
    // Outside the battle scenes the children stay as the template made them.
    if (std::find(battles.begin(), battles.end(), engine->sceneManager().activeSceneName()) == battles.end())
        return;
    // Only the direct children are switched off, which hides everything below them too. The
    // window's own object stays active.
    for (std::size_t i = 0; i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(false);
}

void PlaceholderWindowView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<PlaceholderWindowView>("PlaceholderWindowView")
        .Field("layer", &PlaceholderWindowView::layer)
        .Field("Styletime", static_cast<float PlaceholderWindowView::*>(&WindowView::Styletime));
    UiFields::Enum("PlaceholderWindowView", "windeowStyle",
                   static_cast<WindowView::WindeowStyle PlaceholderWindowView::*>(&WindowView::windeowStyle));
}

const std::vector<std::string>& PlaceholderWindows::ViewNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = {"MainIslandsConnectView",
                                                   "PublicFuncView",
                                                   "MainIslandsView",
                                                   "DrunkeryView",
                                                   "NRightDownView",
                                                   "RightUpView",
                                                   "DeathView",
                                                   "TopUIView",
                                                   "LeftUpView",
                                                   "MiniMapView",
                                                   "Kill_TipView",
                                                   "UITips_TextView"};
    return names;
}

std::string PlaceholderWindows::StandInTemplate(const std::string& resourceName, int layer) {
    // Anchors from 0,0 to 1,1 with no size difference stretch the window over its whole parent.
    // The layer number lands in the view's layer field, where the mediator reads it: 3 is used as
    // it is, while 9 lies outside 0 to 6 and becomes Common. The name is inserted unescaped and
    // must be fit for an XML attribute.
    return "<GameObject name=\"" + resourceName +
           "\" layer=\"UI\">"
           "<Component type=\"RectTransform\"><Field name=\"anchorMin\" value=\"0,0\"/>"
           "<Field name=\"anchorMax\" value=\"1,1\"/><Field name=\"sizeDelta\" value=\"0,0\"/></Component>"
           "<Component type=\"PlaceholderWindowView\"><Field name=\"layer\" value=\"" +
           std::to_string(layer) + "\"/></Component></GameObject>\n";
}

void PlaceholderWindows::Register() {
    PlaceholderWindowView::RegisterType();
    for (const std::string& name : ViewNames()) {
        if (!WindowClass::Find(name)) WindowClass::Register(WindowClass::Make<PlaceholderWindowView>(name));
        const std::string mediator = UIManager::MediatorNameOf(name);
        if (!Mediator::Classes().Has(mediator))
            Mediator::Classes().Register<PlaceholderWindowMediator>(mediator);
    }
    AppHooks::SetHarbour(&g_harbour);
}

}  // namespace naval
