#include "battle/economy/RecommendMgr.h"

namespace naval {

namespace {
std::unique_ptr<RecommendMgr>& Slot() {
    static std::unique_ptr<RecommendMgr> instance;
    return instance;
}
}  // namespace

RecommendMgr& RecommendMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<RecommendMgr>();
    return *Slot();
}

RecommendMgr* RecommendMgr::CurrentInstance() {
    return Slot().get();
}

void RecommendMgr::Clear() {
    if (Slot()) Slot()->recommendLogic.Clear();
    Slot().reset();
}

}  // namespace naval
