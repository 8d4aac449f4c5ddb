#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/windows/UIWindowsState.h"
#include "app/windows/WindowClass.h"
#include "app/windows/WindowsLayer.h"
#include "platform/di/Boxed.h"
#include "platform/engine/Component.h"

namespace naval {

class Canvas;
class GameObject;
class InjectionBinder;
class MediationBinder;
class Sprite;
class Transform;

// The window manager of the current scene. It loads a window's template by
// its view class ("UI/Prefab/" + the class name without "View"), binds the
// view to its mediator class (every "View" replaced by "Mediator"), hands the
// open values to the mediator by injection, parents the window under one of
// the seven layer roots and keeps a registry of loaded windows by instance
// name. On a scene change it destroys the old scene's windows and parks
// those whose mediator declines on CanvasCross for the next window manager.
class UIManager final : public Component {
  public:
    using Predicate = std::function<bool(const UIWindowsState&)>;

    ~UIManager() override;

    // The current scene's window manager; null before its start command ran.
    static UIManager* Instance() { return msInstance; }
    // Creates the window manager on the context view's canvas unless one exists.
    static void CreateInstance(GameObject* contextView, MediationBinder* mediation,
                               InjectionBinder* injection);

    static inline MediationBinder* mediationBinder = nullptr;
    static inline InjectionBinder* injectionBinder = nullptr;
    static inline Canvas* canvas = nullptr;
    static constexpr const char* viewExtendName = "View";
    static constexpr const char* mediatorExtendName = "Mediator";

    // Naming rules.
    static std::string ResourceNameOf(std::string_view viewClassName);
    static std::string MediatorNameOf(std::string_view viewClassName);

    // ---- by view class ----
    template <class TView>
    UIWindowsState* OpenWindow(ArgList args = {}) {
        return OpenWindowFull(WindowClass::Of<TView>(), "", "", std::move(args));
    }
    template <class TView>
    UIWindowsState* OpenWindowOrNot(bool open, ArgList args = {}) {
        return open ? OpenWindow<TView>(std::move(args)) : nullptr;
    }
    template <class TView>
    UIWindowsState* OpenWindowFull(std::string resourceName, std::string instanceName, ArgList args = {}) {
        return OpenWindowFull(WindowClass::Of<TView>(), std::move(resourceName), std::move(instanceName),
                              std::move(args));
    }
    template <class TView>
    void ToggleWindow(ArgList args = {}) {
        ToggleWindowFull(WindowClass::Of<TView>(), "", "", std::move(args));
    }
    template <class TView>
    void ShowWindow(std::string resourceName = {}, std::string instanceName = {}) {
        ShowWindow(WindowClass::Of<TView>(), std::move(resourceName), std::move(instanceName));
    }
    template <class TView>
    void HideWindow(std::string resourceName = {}, std::string instanceName = {}) {
        HideWindow(WindowClass::Of<TView>(), std::move(resourceName), std::move(instanceName));
    }
    template <class TView>
    void CloseWindow() {
        CloseWindow(ResourceNameOf(TView::kViewClassName));
    }
    template <class TView>
    bool IsOpen() const {
        return IsOpen(ResourceNameOf(TView::kViewClassName));
    }
    template <class TView>
    UIWindowsState* LoadWindow(std::string resourceName = {}, std::string instanceName = {},
                               ArgList args = {}) {
        return LoadWindow(WindowClass::Of<TView>(), std::move(resourceName), std::move(instanceName),
                          std::move(args));
    }
    template <class TView>
    const GameObject* LoadUI(std::string resourceName = {}) {
        return LoadUI(WindowClass::Of<TView>(), std::move(resourceName));
    }
    template <class TView>
    UIWindowsState* AddClass(const GameObject* prefab, std::string instanceName, ArgList args = {}) {
        return AddClass(WindowClass::Of<TView>(), prefab, std::move(instanceName), std::move(args));
    }

    // ---- by class object (the forms above, and opening by class name) ----
    UIWindowsState* OpenWindowFull(const WindowClass& view, std::string resourceName,
                                   std::string instanceName, ArgList args);
    // Resolves the view class by name; null and an error line for an unknown class.
    UIWindowsState* OpenWindow(std::string_view viewClassName, std::string resourceName = {},
                               std::string instanceName = {}, ArgList args = {});
    void ToggleWindowFull(const WindowClass& view, std::string resourceName, std::string instanceName,
                          ArgList args);
    void ShowWindow(const WindowClass& view, std::string resourceName, std::string instanceName);
    void HideWindow(const WindowClass& view, std::string resourceName, std::string instanceName);
    UIWindowsState* LoadWindow(const WindowClass& view, std::string resourceName, std::string instanceName,
                               ArgList args);
    const GameObject* LoadUI(const WindowClass& view, std::string resourceName);
    UIWindowsState* AddClass(const WindowClass& view, const GameObject* prefab, std::string instanceName,
                             ArgList args);
    // Binds the view class to its mediator class by the naming rule; false when there is none.
    bool AutoBindType(const WindowClass& view);

    // ---- by record and instance name ----
    void ShowWindow(UIWindowsState& state);
    void HideWindow(UIWindowsState& state);
    void CloseWindow(std::string_view instanceName);
    void DestroyWindow(std::string_view instanceName);
    // Destroys the windows for which `destroy` answers true; parks the others on CanvasCross.
    void DestroyAllWindows(const Predicate& destroy);
    // Every window whose mediator wants to go at a scene change.
    void DestroyAllWindows();
    bool IsOpen(std::string_view instanceName) const;
    bool IsLoad(std::string_view instanceName) const;
    UIWindowsState* GetUIState(std::string_view instanceName);
    // The mediator of a window instance as M; null when the instance or a mediator of that type is missing.
    template <class M>
    M* GetMediator(std::string_view instanceName) {
        UIWindowsState* s = GetUIState(instanceName);
        return s != nullptr ? dynamic_cast<M*>(s->UIWindowMediator) : nullptr;
    }
    WindowView* GetUIBase(std::string_view instanceName);
    // Registered instance names, in registration order.
    std::vector<std::string> windowNames() const;
    // Registered windows that are open, in registration order.
    std::vector<std::string> openWindowNames() const;

    // A copy of the template under `parent` with the open values injectable by their types.
    GameObject* GetInstance(const GameObject* prefab, Transform* parent, const ArgList& args);
    void AddLayer(WindowsLayer layer, std::string_view resourceName);
    void SetLayerParent(WindowsLayer layer, Transform* t);
    Transform* LayerRoot(WindowsLayer layer) const;

    static Sprite* loadSprite(const std::string& spriteName, const std::string& atlasFolder);
    static void ResetTransfrom(Transform* t);
    static std::string GetEnumDescription(WindowsLayer layer) { return WindowsLayerRootName(layer); }

    // A window's object going away (WindowView calls it).
    void ForgetView(const WindowView* view);

    Transform* topWindow = nullptr;

  protected:
    void Awake() override;

  private:
    void CreateWindowLayer();
    void DequeueWindowsOnLoad();
    // Binds each open value under its class; false (and nothing stays bound) on a failure.
    bool injectedArgsForMediator(const ArgList& args, std::vector<TypeKey>& bound);
    void UnInjectedArgs(const std::vector<TypeKey>& bound);
    UIWindowsState* Register(const WindowClass& view, const GameObject* prefab,
                             const std::string& instanceName, std::string resourceName, const ArgList& args);
    Transform* ParentFor(const GameObject* prefab) const;
    void Defaults(const WindowClass& view, std::string& resourceName, std::string& instanceName) const;

    static inline UIManager* msInstance = nullptr;
    std::map<WindowsLayer, Transform*> layerDict;
    // Insertion-ordered registry.
    std::vector<std::pair<std::string, std::unique_ptr<UIWindowsState>>> UIWindows;
};

}  // namespace naval
