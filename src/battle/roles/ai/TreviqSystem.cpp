#include "battle/roles/ai/TreviqSystem.h"

#include "platform/bt/BehaviorTree.h"

namespace naval {

TreviqSystem* TreviqSystem::Instance() {
    static TreviqSystem system;
    return &system;
}

TreviqSystem::TreeRegistration& TreviqSystem::Trees() {
    static TreeRegistration trees;
    return trees;
}

void TreviqSystem::SetTrees(TreeRegistration trees) {
    Trees() = std::move(trees);
}

bool TreviqSystem::Init(bt::Workspace& workspace) {
    InitTreviq();
    if (Trees()) Trees()(workspace);
    return true;
}

bool TreviqSystem::InitTreviq() {
    // Generated code: no tree file is read, so there is nothing to point the runtime at.
    return true;
}

std::string TreviqSystem::ExportedFilePath() {
    return std::string("Assets") + "/Resources/treviq/exported";
}

}  // namespace naval
