#pragma once

// A fixture for interface tests: an engine on a manual clock reading the
// built-in resource folder, the interface components registered, a
// 1920 x 1080 screen and clean input and tween state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiComponents.h"

namespace naval::testing {

inline std::filesystem::path SourceDataDir() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "data";
}

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : engine_(MakeConfig(clock_)) {
        UiComponents::RegisterAll();
        Screen::SetResolution(1920, 1080);
        Input::Reset();
        TweenManager::Instance().KillAll();
    }
    ~UiFixture() override {
        Input::Reset();
        TweenManager::Instance().KillAll();
    }

    static EngineConfig MakeConfig(ManualClock& clock) {
        EngineConfig c;
        c.resourceDir = SourceDataDir();
        c.clock = &clock;
        return c;
    }

    // One rendered frame; input fed before it counts for it.
    void Frame(float dt = 1.0f / 60.0f) {
        engine_.Tick(dt);
        Input::BeginFrame();
    }

    // A template from "UI/Prefab/", instantiated as a scene root.
    GameObject* Open(const std::string& name) {
        auto* prefab = Resources::Load<GameObject>("UI/Prefab/" + name);
        if (prefab == nullptr) return nullptr;
        GameObject* go = Template::Instantiate(prefab);
        Canvas::ForceUpdateCanvases();
        return go;
    }

    // A screen canvas scaled against 1920 x 1080 by height.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        go->AddComponent<CanvasScaler>();
        return go;
    }

    // A rectangle under `parent`, anchored at its centre.
    static RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    EventSystem* MakeEventSystem() {
        GameObject* go = GameObject::Create("EventSystem");
        return go->AddComponent<EventSystem>();
    }

    ManualClock clock_;
    Engine engine_;
};

}  // namespace naval::testing
