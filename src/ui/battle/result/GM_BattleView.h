#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Button;
class GameObject;
class InputField;

// The battle page of the developer window: grants experience or gold to the
// own hero and shows a heal number over it. It exists only in a developer
// run. Grants that change the battle leave as input records, so every client
// of the battle applies them on the same frame.
class GM_BattleView final : public Component {
  public:
    static constexpr int kDefaultExp = 200;
    static constexpr int kDefaultGold = 5000;
    static constexpr int kDefaultHp = 300;

    GameObject* Obj = nullptr;
    Button* ExpBtn = nullptr;
    InputField* ExpIf = nullptr;
    Button* GoldBtn = nullptr;
    InputField* GoldIf = nullptr;
    Button* HpBtn = nullptr;
    InputField* Hpif = nullptr;

    void ViewState(bool shown);
    void OnExp();
    void OnGold();
    void OnHp();

    // The amount typed, the default when empty, none when it is not a whole number.
    static std::optional<int> Amount(const InputField* field, int fallback);

    // The page from its template under `parent` (the developer window's content), shown.
    static GM_BattleView* AddTo(GameObject* parent);

    static void RegisterType();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void BindEvent();
    void RelieveEvent();

    UiEvent<>::Id exp_ = 0, gold_ = 0, hp_ = 0;
    bool bound_ = false;
};

}  // namespace naval
