#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Button;
class InputField;
class Text;

// The harbour page of the developer command window: commands sent to the
// lobby as world chat lines, and the battle's skill mode.
class GM_MainView final : public Component {
  public:
    GameObject* Obj = nullptr;
    Button* SkillBtn = nullptr;
    Text* SkillText = nullptr;
    Button* NoviceBtn = nullptr;
    Button* GoldBtn = nullptr;
    InputField* GoldIf = nullptr;
    Button* PubBtn = nullptr;
    InputField* PubIf = nullptr;

    void ViewState(bool show);
    void BindEvent();
    void RelieveEvent();
    void RefreshSkillMode();
    void OnSkill();
    void OnNovice();
    void OnGold();
    void OnPub();

    // The command as a world chat line; the lobby reads it.
    static void GmSendMsg(const std::string& text);
    // A whole number from a field: `empty` for an empty field, none (told to the player) for other text.
    static bool WholeNumber(const InputField* field, int empty, int& out);

    static void RegisterType();

  protected:
    void Awake() override { BindEvent(); }
    void OnDestroy() override;

  private:
    UiEvent<>::Id skill_ = 0, novice_ = 0, gold_ = 0, pub_ = 0;
};

}  // namespace naval
