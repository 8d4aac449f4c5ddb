/*
 * Turns a scene request into a war level and then either a direct load or a loading window that is
 * given the final name.
 */
#include "app/contexts/LoadSceneCommand.h"

#include "app/windows/LoadingWindowView.h"
#include "app/windows/UIManager.h"
#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace naval {

void LoadSceneCommand::Execute() {
    if (sceneName.empty()) {
        Debug::LogError("Can't load a module with a null or empty filepath：" + sceneName);
        return;
    }
    const std::string name = sceneName;
    const auto rows = WarLevelMgr::Instance().GetAllItem(
        [&name](const WarLevelItem& row) { return row.WarLevel_SceneName == name; });
    if (!rows.empty()) Constant::WarlevelId = rows.front()->WarLevel_ID;

    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr || !synLoad) {
        // This path ignores b_Issue: a factor of 0 with synLoad false still loads the plain scene.
        engine->sceneManager().LoadScene(sceneName);
        return;
    }
    std::string target = sceneName;
    // Added after the table lookup, so GameScene and GameScene_T share one war level row. Half
    // gives GameScene_T, One leaves GameScene.
    if (b_Issue != FInt::One) target += "_T";
    windows->OpenWindow<LoadingWindowView>(ArgList{Boxed::Of(target)});
    windows->DestroyAllWindows();
}

}  // namespace naval
