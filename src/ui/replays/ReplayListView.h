#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Text;
class Transform;

// The replay list: a page of rows (Row0 … under Rows), the text of an empty list, the page
// buttons, a line for what went wrong, and the confirmation a deletion asks for.
class ReplayListView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "ReplayListView";

    GameObject* Rows = nullptr;
    GameObject* Empty = nullptr;
    GameObject* CloseBtn = nullptr;
    GameObject* PrevBtn = nullptr;
    GameObject* NextBtn = nullptr;
    Text* Page = nullptr;
    Text* Message = nullptr;
    GameObject* Confirm = nullptr;
    Text* ConfirmText = nullptr;
    GameObject* ConfirmYes = nullptr;
    GameObject* ConfirmNo = nullptr;

    static void RegisterType();
};

}  // namespace naval
