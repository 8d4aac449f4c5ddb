#pragma once

// A desktop player's tooltips: with the mouse over an icon button (one that shows no label of its
// own) its name shows beside the pointer, drawn over every window, until the pointer leaves it or
// a button is held. The names are the table below, by the button's object name. Its object needs
// a RectTransform: it moves itself over the last drawn layer and holds the tip.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class Text;

class ButtonTips final : public Component {
  public:
    // Every icon button's object name and the name its tip shows.
    static const std::vector<std::pair<std::string_view, std::string_view>>& Names();
    // The tip of the button that takes a click on `go` (or on a parent of it); empty for none.
    static std::string_view TipOf(GameObject* go);

    // The shown tip's text; empty while none shows.
    std::string_view Shown() const;
    GameObject* TipObject() const { return tip_; }

  protected:
    void Update() override;

  private:
    void Show(std::string_view name);
    void Hide();

    GameObject* tip_ = nullptr;
    Text* text_ = nullptr;
};

}  // namespace naval
