#include "foundation/CommonFunc.h"

#include <utility>

namespace naval {

namespace {
std::function<int()>& CombatTime() {
    static std::function<int()> fn;
    return fn;
}
}  // namespace

int CommonFunc::GetNowTime(int) {
    return CombatTime() ? CombatTime()() : 0;
}

void CommonFunc::SetCombatTimeFunc(std::function<int()> fn) {
    CombatTime() = std::move(fn);
}

}  // namespace naval
