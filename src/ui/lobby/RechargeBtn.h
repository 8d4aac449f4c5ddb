#pragma once

#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

class Text;

// The coin counter of the function bar; top-ups are not open yet.
class RechargeBtn final : public FunctionBtnBase {
  public:
    Text* Num = nullptr;
    void OnClick(GameObject* clicked) override;
    void SetNum(int num);
};

}  // namespace naval
