#pragma once

#include <string>

#include "app/windows/UIMediator.h"
#include "app/windows/UIView.h"

namespace naval {

class Image;
class Text;

// One player head of the room lobby: name, portrait and ready sign.
class LobbyHeadItemView final : public UIView {
  public:
    int Id = 0;
    Text* NameText = nullptr;
    Image* HeadIcon = nullptr;
    Image* SelectSprite = nullptr;

    // Finds "Text", "Head" and "Select"; an empty head.
    void init();
    void SetItem(int id, const std::string& name, bool showHead, bool ready);
};

class LobbyHeadItemMediator final : public UIMediator {
  public:
    LobbyHeadItemView* view = nullptr;

    void Inject(Injector& in) override {
        UIMediator::Inject(in);
        in(view);
    }
    void OnRegister() override {
        if (view != nullptr) view->init();
    }
    void SetViewItem(int id, const std::string& name, bool showHead, bool ready) {
        if (view != nullptr) view->SetItem(id, name, showHead, ready);
    }
    bool IsUser(int userId) const { return view != nullptr && view->Id == userId; }
    bool IsViewItemEmpty() const;
};

}  // namespace naval
