/*
 * Fills and clears one player head; SetItem writes the id, name, portrait and ready sign, skipping
 * controls that init did not find.
 */
#include "ui/lobby/LobbyHeadItemView.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace naval {

void LobbyHeadItemView::init() {
    NameText = GetControl<Text>("Text");
    HeadIcon = GetControl<Image>("Head");
    SelectSprite = GetControl<Image>("Select");
    if (NameText != nullptr) {
        // Player names come from the server: shown as typed.
        NameText->SetSupportRichText(false);
        // An empty name is what marks a head as free, see IsViewItemEmpty.
        NameText->SetText("");
    }
    if (HeadIcon != nullptr) HeadIcon->SetEnabled(false);
    if (SelectSprite != nullptr) SelectSprite->SetEnabled(false);
}

void LobbyHeadItemView::SetItem(int id, const std::string& name, bool showHead, bool ready) {
    Id = id;
    Debug::Log(gameObject()->name() + "   Setname : " + name);
    if (NameText != nullptr) NameText->SetText(name);
    if (HeadIcon != nullptr) HeadIcon->SetEnabled(showHead);
    if (SelectSprite != nullptr) SelectSprite->SetEnabled(ready);
}

bool LobbyHeadItemMediator::IsViewItemEmpty() const {
    // Judged by the name text alone, so SetItem with "" frees a head again; a head without a view
    // or text counts as empty too.
    return view == nullptr || view->NameText == nullptr || view->NameText->text().empty();
}

}  // namespace naval
