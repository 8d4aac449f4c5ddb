/*
 * Keeps the loaded windows of a scene as records keyed by instance name, and opens, hides, hands
 * over and destroys them through that registry. Opening settles the names first, then either
 * injects new values into a loaded mediator or goes through LoadWindow, Register and GetInstance
 * to build the window. Open values sit in the shared injection binder just for that step and are
 * unbound afterwards. Awake must create the layer roots before it adopts parked windows, because
 * these are placed by layer.
 */
#include "app/windows/UIManager.h"

#include <algorithm>

#include "app/AppHooks.h"
#include "app/windows/CanvasCross.h"
#include "app/windows/CorvaneExtensions.h"
#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "foundation/Constant.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/MediationBinder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {

// Scans left to right and does not look again at text it has inserted. `what` must not be empty:
// an empty match would never advance i.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, what.size(), what) == 0) {
            out += with;
            i += what.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

UIManager::~UIManager() {
    // The statics may already belong to a newer manager when an old one is destroyed, so only the
    // current instance clears them.
    if (msInstance != this) return;
    msInstance = nullptr;
    // The binders belong to the scene's context, which goes with the scene.
    mediationBinder = nullptr;
    injectionBinder = nullptr;
    canvas = nullptr;
}

// Every occurrence goes, not just the ending: "UITips_TextView" gives "UITips_Text", but
// "ViewerView" gives "er".
std::string UIManager::ResourceNameOf(std::string_view viewClassName) {
    return ReplaceAll(viewClassName, viewExtendName, "");
}

// The same rule with a replacement: "UITips_TextView" looks for "UITips_TextMediator".
std::string UIManager::MediatorNameOf(std::string_view viewClassName) {
    return ReplaceAll(viewClassName, viewExtendName, mediatorExtendName);
}

void UIManager::CreateInstance(GameObject* contextView, MediationBinder* mediation,
                               InjectionBinder* injection) {
    // A manager that is marked destroyed but not yet gone does not block its successor.
    if (msInstance != nullptr && !msInstance->IsDestroyed()) return;
    if (contextView == nullptr) {
        Debug::LogError("UIManager.CreateInstance: no context view");
        return;
    }
    Canvas* found = contextView->GetComponentInChildren<Canvas>();
    if (found == nullptr) {
        // A context view without a canvas gets an overlay canvas that scales from a 1920 by 1080
        // reference. An existing canvas keeps its own settings.
        GameObject* go = GameObject::Create("Canvas", contextView->transform());
        go->AddComponent<RectTransform>();
        found = go->AddComponent<Canvas>();
        found->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.0f, 1080.0f};
        scaler->matchWidthOrHeight = 1.0f;
    }
    canvas = found;
    // Awake and the two steps it runs read neither binder, so the binders can be set after the
    // component is added. They must be in place before the first window opens.
    found->gameObject()->AddComponent<UIManager>();
    mediationBinder = mediation;
    injectionBinder = injection;
    if (GameObject::Find("EventSystem") == nullptr)
        GameObject::Create("EventSystem", contextView->transform())->AddComponent<EventSystem>();
}

// The order matters: layer roots hang under topWindow, and adopted windows need the finished layer
// table.
void UIManager::Awake() {
    msInstance = this;
    topWindow = transform();
    CreateWindowLayer();
    DequeueWindowsOnLoad();
}

void UIManager::CreateWindowLayer() {
    for (WindowsLayer layer : kAllWindowsLayers) {
        const std::string name = WindowsLayerRootName(layer);
        // Looked up by name first, so a root already present in the scene is reused with its
        // children.
        GameObject* root = GameObject::Find(name);
        if (root == nullptr) root = GameObject::Create(name);
        Transform* parent = topWindow;
        // A root with a canvas of its own goes beside the manager's canvas instead of inside it,
        // provided that canvas has a parent.
        if (root->GetComponent<Canvas>() != nullptr && topWindow->parent() != nullptr)
            parent = topWindow->parent();
        if (root->transform()->parent() != parent) root->transform()->SetParent(parent, true);
        // Moving each root to the end in turn makes the sibling order under a shared parent follow
        // kAllWindowsLayers.
        root->transform()->SetAsLastSibling();
        // Only a root without a RectTransform is stretched over its parent: anchors from 0 to 1
        // with no extra size. A root that has one keeps its layout.
        if (root->GetComponent<RectTransform>() == nullptr) {
            auto* rt = root->AddComponent<RectTransform>();
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rt->SetSizeDelta({0.0f, 0.0f});
            root->transform()->SetLocalPosition(Vector3::zero());
            root->transform()->SetLocalScale(Vector3::one());
        }
        layerDict[layer] = root->transform();
    }
}

// Empties the queue the previous scene's manager filled. The window objects themselves are kept;
// they get a new parent and a fresh copy of their record here.
void UIManager::DequeueWindowsOnLoad() {
    CanvasCross* cross = CanvasCross::Instance();
    if (cross == nullptr) return;
    while (std::optional<UIWindowsState> s = cross->DequeueUIWindowsState()) {
        if (s->UIWindowView == nullptr || s->UIWindowMediator == nullptr) break;
        s->UIWindowView->transform()->SetParent(LayerRoot(s->UIWindowMediator->getWindowsLayer()), true);
        const std::string name = s->InstanceName;
        UIWindows.emplace_back(name, std::make_unique<UIWindowsState>(*s));
        Debug::Log("UIManager: took over window " + name);
    }
}

// A layer that is not in the table falls back to topWindow, so the table must be filled before
// windows are placed.
Transform* UIManager::LayerRoot(WindowsLayer layer) const {
    auto it = layerDict.find(layer);
    return it == layerDict.end() ? topWindow : it->second;
}

// The resource name is settled first because the instance name copies it. For "UITips_TextView"
// with both left empty, both become "UITips_Text"; a given instance name allows a second window
// from the same template.
void UIManager::Defaults(const WindowClass& view, std::string& resourceName,
                         std::string& instanceName) const {
    if (resourceName.empty()) resourceName = ResourceNameOf(view.name);
    if (instanceName.empty()) instanceName = resourceName;
}

UIWindowsState* UIManager::OpenWindowFull(const WindowClass& view, std::string resourceName,
                                          std::string instanceName, ArgList args) {
    Defaults(view, resourceName, instanceName);
    UIWindowsState* state = GetUIState(instanceName);
    // A window that is already loaded is not built again: its mediator receives the new values by
    // injection and the window is shown.
    if (state != nullptr && state->UIWindowView != nullptr && state->UIWindowMediator != nullptr) {
        std::vector<TypeKey> bound;
        if (!injectedArgsForMediator(args, bound)) return nullptr;
        // The view is passed as an extra value for this one call, next to the open values that
        // come from the binder.
        const ArgList self{view.box(state->UIWindowView)};
        injectionBinder->Inject(*state->UIWindowMediator, state->UIWindowMediator->mediatorName(), &self);
        ShowWindow(*state);
        // Unbound only after showing, so the values can still be resolved while OnBeforeShow runs.
        // Left in place, they would leak into later injections.
        UnInjectedArgs(bound);
    } else {
        state = LoadWindow(view, resourceName, instanceName, std::move(args));
        if (state == nullptr) return nullptr;
        ShowWindow(*state);
    }
    // Reached for newly built and reused windows alike, but not after a failure. The guide gets
    // the resource name, not the instance name.
    AppHooks::guide().AddGuideList(resourceName);
    return state;
}

UIWindowsState* UIManager::OpenWindow(std::string_view viewClassName, std::string resourceName,
                                      std::string instanceName, ArgList args) {
    const WindowClass* view = WindowClass::Find(viewClassName);
    if (view == nullptr) {
        Debug::LogError("UIManager: no window class " + std::string(viewClassName));
        return nullptr;
    }
    return OpenWindowFull(*view, std::move(resourceName), std::move(instanceName), std::move(args));
}

// Absent windows are opened, open ones hidden and hidden ones shown. The values in args matter
// only in the first case; showing a hidden window again does not inject them.
void UIManager::ToggleWindowFull(const WindowClass& view, std::string resourceName, std::string instanceName,
                                 ArgList args) {
    Defaults(view, resourceName, instanceName);
    UIWindowsState* state = GetUIState(instanceName);
    if (state == nullptr) {
        OpenWindowFull(view, resourceName, instanceName, std::move(args));
    } else if (IsOpen(instanceName)) {
        HideWindow(*state);
    } else {
        ShowWindow(*state);
    }
}

// Never loads anything: a name that is not registered is silently ignored, as in the matching
// HideWindow.
void UIManager::ShowWindow(const WindowClass& view, std::string resourceName, std::string instanceName) {
    Defaults(view, resourceName, instanceName);
    if (UIWindowsState* s = GetUIState(instanceName)) ShowWindow(*s);
}

void UIManager::HideWindow(const WindowClass& view, std::string resourceName, std::string instanceName) {
    Defaults(view, resourceName, instanceName);
    if (UIWindowsState* s = GetUIState(instanceName)) HideWindow(*s);
}

// The mediator is told first so that it can prepare the content before the view starts to appear.
void UIManager::ShowWindow(UIWindowsState& state) {
    if (state.UIWindowMediator) state.UIWindowMediator->OnBeforeShow();
    if (state.UIWindowView) state.UIWindowView->StartShowWindow(true);
}

// The reverse of showing: the view starts to hide first, then the mediator is told.
void UIManager::HideWindow(UIWindowsState& state) {
    if (state.UIWindowView) state.UIWindowView->StartShowWindow(false);
    if (state.UIWindowMediator) state.UIWindowMediator->OnHide();
}

void UIManager::CloseWindow(std::string_view instanceName) {
    UIWindowsState* s = GetUIState(instanceName);
    if (s == nullptr) {
        Debug::LogWarning("找不到窗口: " + std::string(instanceName));
        return;
    }
    // Hiding comes first so the mediator gets OnHide while its window still exists; DestroyWindow
    // alone does not send it.
    HideWindow(*s);
    DestroyWindow(instanceName);
}

void UIManager::DestroyWindow(std::string_view instanceName) {
    auto it = std::find_if(UIWindows.begin(), UIWindows.end(),
                           [instanceName](const auto& p) { return p.first == instanceName; });
    if (it == UIWindows.end() || it->second->UIWindowView == nullptr) {
        Debug::Log(std::string(instanceName) + " has been destroyed");
        return;
    }
    // The record leaves the registry before the object is destroyed, so code reacting to the
    // destruction finds the name already free. The local pointer keeps the record alive until the
    // end of the method.
    std::unique_ptr<UIWindowsState> state = std::move(it->second);
    UIWindows.erase(it);
    GameObject* go = state->UIWindowView->gameObject();
    state->UIWindowView = nullptr;
    Object::Destroy(go);
}

void UIManager::DestroyAllWindows(const Predicate& destroy) {
    // Names are collected first because DestroyWindow erases from UIWindows, which would
    // invalidate the running loop. With A to destroy and B to keep, the loop parks B and notes A,
    // and A goes afterwards.
    std::vector<std::string> names;
    CanvasCross* cross = CanvasCross::Instance();
    for (auto& [name, state] : UIWindows) {
        if (destroy(*state)) {
            names.push_back(name);
        } else if (cross != nullptr) {
            cross->EnqueueUIWindowsState(*state);
        }
    }
    for (const std::string& n : names) DestroyWindow(n);
}

void UIManager::DestroyAllWindows() {
    DestroyAllWindows([](const UIWindowsState& s) {
        // A record without a mediator has nobody to decline for it, so it is destroyed.
        return s.UIWindowMediator == nullptr || s.UIWindowMediator->NeedDestroyWindow();
    });
}

// Open means loaded with its own object switched on. A hidden window answers false here but true
// in IsLoad.
bool UIManager::IsOpen(std::string_view instanceName) const {
    for (const auto& [name, state] : UIWindows)
        if (name == instanceName)
            return state->UIWindowView != nullptr && state->UIWindowView->gameObject()->activeSelf();
    return false;
}

// Looks at the registry alone, so a record whose view is gone still counts as loaded.
bool UIManager::IsLoad(std::string_view instanceName) const {
    return std::any_of(UIWindows.begin(), UIWindows.end(),
                       [instanceName](const auto& p) { return p.first == instanceName; });
}

// The registry keeps ownership; the pointer is valid until the window is destroyed.
UIWindowsState* UIManager::GetUIState(std::string_view instanceName) {
    for (auto& [name, state] : UIWindows)
        if (name == instanceName) return state.get();
    return nullptr;
}

WindowView* UIManager::GetUIBase(std::string_view instanceName) {
    UIWindowsState* s = GetUIState(instanceName);
    return s ? s->UIWindowView : nullptr;
}

std::vector<std::string> UIManager::windowNames() const {
    std::vector<std::string> out;
    for (const auto& p : UIWindows) out.push_back(p.first);
    return out;
}

std::vector<std::string> UIManager::openWindowNames() const {
    std::vector<std::string> out;
    for (const auto& p : UIWindows)
        if (IsOpen(p.first)) out.push_back(p.first);
    return out;
}

bool UIManager::AutoBindType(const WindowClass& view) {
    const std::string mediator = MediatorNameOf(view.name);
    if (!Mediator::Classes().Has(mediator)) {
        Debug::LogError("找不到" + view.name + "对应的Mediator类");
        return false;
    }
    // Checked first so that opening the same class again does not bind it twice.
    if (mediationBinder != nullptr && !view.isBound(*mediationBinder))
        view.bindByName(*mediationBinder, mediator);
    return true;
}

// Like the layer roots, a template with its own canvas starts beside the manager's canvas.
// Register later moves the instance to its layer.
Transform* UIManager::ParentFor(const GameObject* prefab) const {
    if (prefab->GetComponent<Canvas>() != nullptr && topWindow->parent() != nullptr)
        return topWindow->parent();
    return topWindow;
}

UIWindowsState* UIManager::LoadWindow(const WindowClass& view, std::string resourceName,
                                      std::string instanceName, ArgList args) {
    Defaults(view, resourceName, instanceName);
    // An instance name may be registered once. Testing this before the asset is fetched avoids
    // building a second object for the same name.
    if (IsLoad(instanceName)) {
        Debug::LogError("多次重复加载窗口: " + instanceName);
        return nullptr;
    }
    // With the prefix "UI/Prefab/", the resource "UITips_Text" is fetched as
    // "UI/Prefab/UITips_Text"; the full path also goes into the record.
    const std::string path = std::string(Constant::uiRespath) + resourceName;
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(path);
    if (prefab == nullptr) {
        Debug::LogError("找不到资源" + path);
        return nullptr;
    }
    return Register(view, prefab, instanceName, path, args);
}

// For a template the caller already holds, so no asset is looked up.
UIWindowsState* UIManager::AddClass(const WindowClass& view, const GameObject* prefab,
                                    std::string instanceName, ArgList args) {
    if (prefab == nullptr) {
        Debug::LogError("资源为空");
        return nullptr;
    }
    // Serves only to derive the default instance name from the class.
    std::string resourceName;
    Defaults(view, resourceName, instanceName);
    if (IsLoad(instanceName)) {
        Debug::LogError("多次重复加载窗口: " + instanceName);
        return nullptr;
    }
    return Register(view, prefab, instanceName, "", args);
}

UIWindowsState* UIManager::Register(const WindowClass& view, const GameObject* prefab,
                                    const std::string& instanceName, std::string resourceName,
                                    const ArgList& args) {
    // The binding must exist before the copy is made, since the view's mediator is read straight
    // after instantiation.
    AutoBindType(view);
    GameObject* go = GetInstance(prefab, ParentFor(prefab), args);
    if (go == nullptr) {
        Debug::LogError("生成实例失败" + prefab->name());
        return nullptr;
    }
    WindowView* v = view.find(go);
    auto* m = v ? dynamic_cast<WindowMediator*>(v->mediator()) : nullptr;
    if (v == nullptr || m == nullptr) {
        Debug::LogError(std::string("WindowView或WindowMediator为空:") + (v ? view.name : "null") + "," +
                        (m ? m->mediatorName() : "null"));
        return nullptr;
    }
    // The layer is known only by the mediator, which exists once the copy does. That is why the
    // window is created under a provisional parent and moved here.
    Transform* layerRoot = LayerRoot(m->getWindowsLayer());
    go->transform()->SetParent(layerRoot, true);
    // Puts the newest window after the others in its layer.
    go->transform()->SetAsLastSibling();
    go->SetName(instanceName);
    // Each record has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    UIWindows.emplace_back(instanceName,
                           std::make_unique<UIWindowsState>(std::move(resourceName), instanceName, v, m));
    return UIWindows.back().second.get();
}

// Works on the template itself: no copy is made and nothing enters the registry, so the window
// calls by instance name do not find it.
const GameObject* UIManager::LoadUI(const WindowClass& view, std::string resourceName) {
    if (resourceName.empty()) resourceName = ResourceNameOf(view.name);
    const std::string path = std::string(Constant::uiRespath) + resourceName;
    auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(path);
    if (prefab == nullptr) {
        Debug::LogError("找不到资源" + path);
        return nullptr;
    }
    AutoBindType(view);
    view.add(prefab);
    return prefab;
}

// All or nothing: `bound` lists what this call has bound so far, and any failure unbinds exactly
// that. An empty list succeeds, even without a binder.
bool UIManager::injectedArgsForMediator(const ArgList& args, std::vector<TypeKey>& bound) {
    for (const Boxed& value : args) {
        if (value.empty()) {
            Debug::LogError("UIManager attempted to bind a null value from a arg to type: (none)");
            UnInjectedArgs(bound);
            bound.clear();
            return false;
        }
        const TypeKey type = value.type();
        // The type is the key, so two values of one type cannot be told apart. For 5, a string and
        // 7, the first two are bound, 7 clashes, and both bindings are undone.
        if (std::find(bound.begin(), bound.end(), type) != bound.end()) {
            Debug::LogError(
                "UIManager: You have attempted to map more than one value of type: " +
                std::string(type.name()) +
                " in Command. Only the first value of a type will be injected. You may want to place "
                "your values in a VO, instead.");
            UnInjectedArgs(bound);
            bound.clear();
            return false;
        }
        Debug::Log("Bind Type:" + std::string(type.name()) +
                   " to Value:" + CorvaneExtensions::Describe(value));
        if (injectionBinder == nullptr || !injectionBinder->BindValue(value)) {
            UnInjectedArgs(bound);
            bound.clear();
            return false;
        }
        // Noted only after a successful bind, so a rollback never touches a binding made
        // elsewhere.
        bound.push_back(type);
    }
    return true;
}

void UIManager::UnInjectedArgs(const std::vector<TypeKey>& bound) {
    if (injectionBinder == nullptr) return;
    for (TypeKey t : bound) injectionBinder->Unbind(t);
}

// The values are bound just while the copy is created, which is when its new components can ask
// for them. If binding fails, nothing is instantiated.
GameObject* UIManager::GetInstance(const GameObject* prefab, Transform* parent, const ArgList& args) {
    std::vector<TypeKey> bound;
    if (!injectedArgsForMediator(args, bound)) return nullptr;
    GameObject* go = Template::Instantiate(prefab, parent, false);
    UnInjectedArgs(bound);
    return go;
}

void UIManager::AddLayer(WindowsLayer layer, std::string_view resourceName) {
    const std::string path = std::string(Constant::uiRespath) + std::string(resourceName);
    auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(path);
    // A missing asset and a failed copy both end in the same warning. The copy is not registered
    // as a window.
    GameObject* go = prefab ? Template::Instantiate(prefab, LayerRoot(layer), false) : nullptr;
    if (go == nullptr) Debug::LogWarning("Could not instantiate object:" + std::string(resourceName));
}

// A null transform is ignored; passing true keeps the world position while the parent changes.
void UIManager::SetLayerParent(WindowsLayer layer, Transform* t) {
    if (t != nullptr) t->SetParent(LayerRoot(layer), true);
}

// The folder comes before the name: "ok" in "Common" is looked up as "UI/Texture/Common/ok".
Sprite* UIManager::loadSprite(const std::string& spriteName, const std::string& atlasFolder) {
    // A sprite asset of that path; templates keep sprites by path, so the asset itself serves.
    return AssetBundleUpdate::GetAsset<Sprite>("UI/Texture/" + atlasFolder + "/" + spriteName);
}

// Resets values relative to the parent, so the result depends on where t hangs. t must not be
// null.
void UIManager::ResetTransfrom(Transform* t) {
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale(Vector3::one());
}

// Clears both pointers together, so ShowWindow and HideWindow skip the vanished window instead of
// using dangling pointers. The record itself stays. After DestroyWindow there is nothing to match,
// because the record has already left the registry.
void UIManager::ForgetView(const WindowView* view) {
    for (auto& [name, state] : UIWindows) {
        if (state->UIWindowView == view) {
            state->UIWindowView = nullptr;
            state->UIWindowMediator = nullptr;
        }
    }
}

}  // namespace naval
