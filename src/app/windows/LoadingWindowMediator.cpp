/*
 * Runs a scene change behind a progress bar. OnRegister starts the load, reads the object list and
 * sets three countdowns: the scene's share, the objects to place and the roles still to prepare.
 * LoadingCorvaneScene runs down the first and then starts LoadSceneResObj, which runs down the
 * second, while _UpProgress polls the third, draws the bar and calls Over once none is above zero.
 * The coroutines communicate only through these member fields, so a count that is not lowered
 * keeps the window open.
 */
#include "app/windows/LoadingWindowMediator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "app/AppHooks.h"
#include "app/windows/LoadingWindowView.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextAsset.h"
#include "platform/render/Camera.h"

namespace naval {

namespace {

// Three comma-separated decimal numbers; false unless there are exactly three valid ones.
bool ParseTriple(const std::string& text, Vector3& out) {
    float v[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        // The first two numbers must be followed by a comma and the third must not: "1,2" fails at
        // the second number and "1,2,3,4" at the third.
        if ((i < 2) != (comma != std::string::npos)) return false;
        const std::string part = text.substr(start, i < 2 ? comma - start : std::string::npos);
        char* end = nullptr;
        v[i] = std::strtof(part.c_str(), &end);
        // An end pointer that has not moved means no digits were read. strtof skips spaces before
        // a number and the loop below skips those after it, so "1, 2 ,3" is accepted.
        if (part.empty() || end == part.c_str()) return false;
        while (*end == ' ') ++end;
        if (*end != '\0') return false;
        start = comma + 1;
    }
    // Written only after all three parse, so a failed call leaves out untouched.
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

LoadingWindowMediator::~LoadingWindowMediator() {
    // Covers a mediator destroyed before Over ran; otherwise Covering() would stay true for the
    // rest of the run.
    Uncover();
}

// covers_ lets each mediator give back its share of the static count just once, so both Over and
// the destructor may call this.
void LoadingWindowMediator::Uncover() {
    if (!covers_) return;
    covers_ = false;
    --covering_;
}

void LoadingWindowMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(NextScene);
}

std::vector<LoadingWindowMediator::SceneEntry> LoadingWindowMediator::ReadSceneList(std::string_view xml,
                                                                                    std::string_view origin) {
    std::vector<SceneEntry> out;
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        Debug::LogError("Scene object list " + std::string(origin) + ": bad XML: " + res.description());
        return out;
    }
    // Well-formed XML with another root gives an empty list without a log line; only a parse
    // failure is logged.
    if (std::string_view(doc.document_element().name()) != "Scene") return out;
    for (const pugi::xpath_node& n : doc.select_nodes("/Scene/Scenode")) {
        const pugi::xml_node e = n.node();
        // pugixml gives an empty string for a missing attribute, so incomplete entries still enter
        // the list and are turned down later by PlaceEntry.
        out.push_back({e.attribute("名字").value(), e.attribute("位置").value(), e.attribute("旋转").value(),
                       e.attribute("缩放").value(), e.attribute("路径").value(),
                       e.attribute("所属层").value(), e.attribute("父物体").value()});
    }
    return out;
}

void LoadingWindowMediator::OnRegister() {
    if (!covers_) {
        covers_ = true;
        ++covering_;
    }
    if (view != nullptr) view->init();
    MusicMgr::Stop_All_Music();
    MusicMgr::Stop_All_Effect();
    // prog stays null when there is no engine or the load is refused; LoadingCorvaneScene handles
    // that case.
    if (Engine* e = Engine::Current()) prog = e->sceneManager().LoadSceneAsync(NextScene);
    const std::string listPath = kSceneListFolder + NextScene;
    nodes.clear();
    // A scene without static objects (the harbour) has no list.
    if (AssetBundleUpdate::HasAsset(listPath))
        if (auto* list = AssetBundleUpdate::GetAsset<TextAsset>(listPath))
            nodes = ReadSceneList(list->view(), listPath);
    AppHooks::advance().SetAdvanceInfo(NextScene);
    Maxcount = 0.0f;
    NeedLoadcount = 0;
    AdvanceNum = 0;
    bCanLoad = false;
    NeedLoadlist.clear();
    skippedCount = 0;
    NeedLoadcount = static_cast<int>(nodes.size());
    progcout = static_cast<float>(Constant::CorvaneLoadingProgressCout);
    AdvanceNum = AppHooks::advance().GetAdvanceNum();
    // The total the bar is measured against, fixed here for the whole load. With a share of 50, 30
    // objects and 20 roles it is 100.
    Maxcount = std::max(0.0f, progcout) + static_cast<float>(std::max(0, NeedLoadcount)) +
               static_cast<float>(std::max(0, AdvanceNum));
    Debug::Log("_______________________Max: " + CorvaneExtensions::Describe(Boxed::Of(Maxcount)) +
               " , Corvane加载场景占比: " + CorvaneExtensions::Describe(Boxed::Of(progcout)) +
               " , 需要加载静态物体数: " + std::to_string(NeedLoadcount) + "，预加载角色数" +
               std::to_string(AdvanceNum));
    // Both coroutines work on the counts above, so they start only after these are set.
    loadingId_ = StartCoroutine(LoadingCorvaneScene());
    progressId_ = StartCoroutine(_UpProgress());
}

void LoadingWindowMediator::OnShow() {
    if (view != nullptr) view->SetProgressValue(0.0f);
    SetCamera(true);
}

void LoadingWindowMediator::OnHide() {
    SetCamera(false);
}

void LoadingWindowMediator::SetCamera(bool enabled) {
    // Looked up again each time: the camera found at the show belongs to the
    // scene the window left, and is gone by the time the window hides.
    camera = GameObject::Find("Camera_Main");
    if (camera == nullptr) return;
    if (auto* cam = camera->GetComponent<Camera>()) cam->SetEnabled(enabled);
}

Coroutine LoadingWindowMediator::LoadingCorvaneScene() {
    const float unit = static_cast<float>(Constant::CorvaneLoadingProgressCout);
    int showProgress = 0;
    int toProgress = 0;
    if (prog == nullptr) {
        // An unknown scene: no load to wait for, so the bar must not wait either.
        Debug::LogError("LoadingWindow: scene \"" + NextScene +
                        "\" cannot be loaded; loading ends without it");
    } else {
        // Holds back the switch to the new scene until the load has reached 0.9 and the loop below
        // has ended.
        prog->SetAllowSceneActivation(false);
        while (prog->progress() < 0.9f) {
            toProgress = static_cast<int>(prog->progress() * 100.0f);
            while (showProgress < toProgress) {
                ++showProgress;
                // progcout is the share still outstanding. With a unit of 50 and showProgress at
                // 40 it is 50 - 0.4 * 50 = 30. Moving one step per frame makes the bar glide
                // instead of jump.
                progcout = unit + (static_cast<float>(showProgress) * -0.01f) * unit;
                co_await WaitForEndOfFrame{};
            }
            co_await WaitForEndOfFrame{};
        }
        prog->SetAllowSceneActivation(true);
        toProgress = 100;
        while (showProgress < toProgress) {
            ++showProgress;
            progcout = unit + (static_cast<float>(showProgress) * -0.01f) * unit;
            co_await WaitForEndOfFrame{};
        }
    }
    // Set to exact zero because rounding in the steps could leave a tiny remainder, and
    // _UpProgress waits while the value is above zero.
    progcout = 0.0f;
    bCanLoad = true;
    // Also without entries: the roles made in advance are started from there.
    if (NeedLoadcount > 0 || AdvanceNum > 0) objectsId_ = StartCoroutine(LoadSceneResObj());
}

Coroutine LoadingWindowMediator::_UpProgress() {
    // Entering the loop needs a count above zero, so Maxcount, their starting sum, is not zero
    // when it divides. With Maxcount 100, the scene loaded, 10 objects and 20 roles left, the bar
    // shows 70.
    while (progcout > 0.0f || NeedLoadcount > 0 || AdvanceNum > 0) {
        co_await WaitForEndOfFrame{};
        // Roles the battle takes beyond the prepared ones count down too: a count below zero is
        // done, not more than done.
        const float shown = (Maxcount - static_cast<float>(std::max(NeedLoadcount, 0)) -
                             std::max(progcout, 0.0f) - static_cast<float>(std::max(AdvanceNum, 0))) /
                            Maxcount * 100.0f;
        if (view != nullptr) view->SetProgressValue(shown);
        // The other two counts are lowered by their coroutines; this one has to be fetched every
        // frame.
        AdvanceNum = AppHooks::advance().GetAdvanceNum();
    }
    // Each count is zero or below here; waiting for exact zeros would keep the window up for ever.
    if (view != nullptr) view->SetProgressValue(100.0f);
    // Over also stops this coroutine, so work that has to happen at the end belongs inside Over,
    // not after this call.
    Over();
    co_await WaitForEndOfFrame{};
}

Coroutine LoadingWindowMediator::LoadSceneResObj() {
    while (!bCanLoad) co_await NextFrame{};
    AppHooks::advance().ToDo();
    // Looked up only after bCanLoad, when activation of the new scene has been allowed, so that
    // its own root can be found before one is made.
    scene_root = GameObject::Find("scene_root");
    if (scene_root == nullptr) {
        scene_root = GameObject::Create("scene_root");
        scene_root->transform()->SetRotation(Quaternion::Euler(0.0f, -180.0f, 0.0f));
    }
    // A copy, because the loop is suspended between entries and a change to nodes in the meantime
    // would invalidate its iterators.
    const std::vector<SceneEntry> entries = nodes;
    for (const SceneEntry& e : entries) {
        co_await WaitForEndOfFrame{};
        if (!Place(e)) ++skippedCount;
        // A skipped entry is counted down too, or the window would wait for it forever.
        --NeedLoadcount;
    }
}

bool LoadingWindowMediator::Place(const SceneEntry& e) {
    GameObject* go = PlaceEntry(e, NextScene, scene_root);
    if (go == nullptr) return false;
    // Remembered so that Over can show the object; PlaceEntry leaves it inactive.
    NeedLoadlist.push_back(go);
    return true;
}

GameObject* LoadingWindowMediator::PlaceEntry(const SceneEntry& e, std::string_view scene,
                                              GameObject*& sceneRoot) {
    const std::string where = "scene list \"" + std::string(scene) + "\", entry \"" + e.name + "\"";
    // The parent is not checked here, since an entry without one is placed at the scene's root.
    if (e.name.empty() || e.position.empty() || e.rotation.empty() || e.scale.empty() || e.path.empty() ||
        e.layer.empty()) {
        Debug::LogError("LoadingWindow: " + where + " lacks a required attribute; not placed");
        return nullptr;
    }
    Vector3 pos, rot, scale;
    if (!ParseTriple(e.position, pos) || !ParseTriple(e.rotation, rot) || !ParseTriple(e.scale, scale)) {
        Debug::LogError("LoadingWindow: " + where +
                        " has a position, rotation or scale that is not three numbers; not placed");
        return nullptr;
    }
    const int layer = Layers::NameToLayer(e.layer);
    if (layer < 0) {
        Debug::LogError("LoadingWindow: " + where + " names the unknown layer \"" + e.layer +
                        "\"; not placed");
        return nullptr;
    }
    GameObject* prefab = CommonFunc::LoadResources(e.path);
    if (prefab == nullptr) {
        Debug::LogError("LoadingWindow: " + where + ": template \"" + e.path + "\" not found; not placed");
        return nullptr;
    }
    Transform* parent = nullptr;
    if (e.parent == "scene_root") {
        if (sceneRoot == nullptr || sceneRoot->IsDestroyed()) {
            // sceneRoot is a reference, so this clears the caller's pointer too. The object is
            // still made, only without a parent.
            sceneRoot = nullptr;
            Debug::LogError("--------------------scene_root 空了--------------------Pathstr = " + e.path);
        } else {
            parent = sceneRoot->transform();
        }
    }
    GameObject* go = Template::Instantiate(prefab, parent, false);
    if (go == nullptr) return nullptr;
    // Position and rotation are set in world space after parenting, so the root's half turn does
    // not move the object. The scale is local and therefore combines with the parent's.
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Quaternion::Euler(rot));
    go->transform()->SetLocalScale(scale);
    go->SetLayer(layer);
    go->SetName(e.name);
    go->SetActive(false);
    return go;
}

void LoadingWindowMediator::Over() {
    bCanLoad = false;
    StopCoroutine(loadingId_);
    StopCoroutine(progressId_);
    StopCoroutine(objectsId_);
    // Objects were placed over many frames, and one may have been destroyed since, hence the check
    // before showing it.
    for (GameObject* go : NeedLoadlist)
        if (go != nullptr && !go->IsDestroyed()) go->SetActive(true);
    finished = true;
    // Comes before Finish, so code reached from there already sees this window as no longer
    // covering.
    Uncover();
    Debug::Log("LoadingWindow: placed " + std::to_string(NeedLoadlist.size()) + " objects of \"" + NextScene +
               "\", skipped " + std::to_string(skippedCount));
    if (view != nullptr) view->Finish();
    Debug::Log(
        "----------------------------------------Loading----------Over---------------------------------------"
        "----");
}

}  // namespace naval
