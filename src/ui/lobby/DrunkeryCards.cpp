/*
 * Fills the tavern window's card widgets from Sailor records and forwards clicks on some of them
 * to the mediator. Cards that show portrait, frame and duty together wrap their own pointers in a
 * temporary SailorFace, while attribute lines go through SetAttributeLines, which gets its wording
 * from DrunkeryManager and its letter spacing from SpaceShortName. The texts for those lines are
 * gathered in Awake, so a card must be awake before SetValue can write them. Duty names, quality
 * colours and the screen class come from the DrunkeryManager instance, which is checked for null
 * at each use.
 */
#include "ui/lobby/DrunkeryCards.h"

#include "app/windows/TextSpacing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/lobby/DrunkeryManager.h"
#include "ui/lobby/DrunkeryMediator.h"

namespace naval {

namespace {

// Indexed by StarLevel, 0 to 4, so the order is part of the meaning: StarLevel 3 picks
// card_orange. Check with ValidQuality before indexing.
constexpr const char* kCardFrames[5] = {"card_white", "card_blue", "card_purple", "card_orange",
                                        "card_golden"};
// Same quality order as kCardFrames, for the cards that also list attributes.
constexpr const char* kCard2Frames[5] = {"card2_white", "card2_blue", "card2_purple", "card2_orange",
                                         "card2_golden"};
constexpr const char* kRoundFrames[5] = {"touxiang_white", "touxiang_blue", "touxiang_purple",
                                         "touxiang_orange", "touxiang_golden"};
// Indexed by SailorType, 0 to 5, and read only after ValidDuty has accepted the value.
constexpr const char* kDutyIcons[6] = {"icon_hanghaishi",    "icon_zhangduoshou", "icon_caofanshou",
                                       "icon_shuishouzhang", "icon_huopaoshou",   "icon_xiulijiang"};

// Compares with the object's own active flag first, so repeated calls with the same state cost no
// SetActive.
void Show(GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
void Show(C* c, bool on) {
    // Passing a GameObject pointer picks the plain overload above, because a non-template wins
    // over an equally good template; that keeps this call from recursing.
    if (c != nullptr) Show(c->gameObject(), on);
}

// Gives an empty string when there is no manager or the duty lies outside its name table, so
// callers can pass an unchecked duty.
std::string DutyName(int duty) {
    DrunkeryManager* m = DrunkeryManager::Instance();
    if (m == nullptr || duty < 0 || duty >= static_cast<int>(m->SailorButtonsText.size())) return {};
    return m->SailorButtonsText[static_cast<std::size_t>(duty)];
}

// Looks at direct children only and skips those without a Text, so entry i is the i-th text, not
// necessarily the i-th child. SetAttributeLines pairs entry i with attribute i.
std::vector<Text*> TextsUnder(GameObject* holder) {
    std::vector<Text*> out;
    if (holder == nullptr) return out;
    for (std::size_t i = 0; i < holder->transform()->childCount(); ++i)
        if (Text* t = holder->transform()->GetChild(i)->gameObject()->GetComponent<Text>()) out.push_back(t);
    return out;
}

}  // namespace

void SailorFace::Show(const Sailor& s, const char* const (&frames)[5], bool colourByQuality) const {
    DrunkeryManager::ChangeImage(HeadIcon, s.Icon);
    const bool quality = DrunkeryManager::ValidQuality(s.StarLevel);
    // An out-of-range quality would index past the five names, so the frame then keeps its earlier
    // sprite.
    if (quality) DrunkeryManager::ChangeImage(HeadFrame, frames[s.StarLevel]);
    // Qualified because inside this member function the name Show finds the member first. It runs
    // for each quality, so a card reused for a lesser sailor loses the decoration of quality 4.
    naval::Show(GoldCard, s.StarLevel == 4);
    if (DrunkeryManager::ValidDuty(s.SailorType))
        DrunkeryManager::ChangeImage(TypeIcon, kDutyIcons[s.SailorType]);
    if (TypeText != nullptr) {
        // Written even for an invalid duty, where DutyName gives an empty string; the icon above
        // is left as it was in that case.
        TypeText->SetText(DutyName(s.SailorType));
        DrunkeryManager* m = DrunkeryManager::Instance();
        // With colourByQuality false the text keeps its present colour. The quality check also
        // guards the index into the colour table.
        if (colourByQuality && quality && m != nullptr)
            TypeText->SetColor(m->SailorLevelColors[static_cast<std::size_t>(s.StarLevel)]);
    }
}

void SetAttributeLines(const Sailor& s, const std::vector<Text*>& texts, float spacing, int count,
                       float noteX) {
    // Runs over the texts, not the attributes: with four texts and two attributes the last two are
    // blanked, so a reused card shows no leftovers. Attributes beyond the last text are not shown.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Text* t = texts[i];
        if (t == nullptr) continue;
        if (i >= s.AttributeList.size()) {
            t->SetText("");
            continue;
        }
        // Filled by AttToMessage with the name's length in characters, not bytes, which is what
        // SpaceShortName compares with four.
        int nameLength = 0;
        t->SetText(DrunkeryManager::AttToMessage(s.AttributeList[i], nameLength));
        SpaceShortName(t, nameLength, spacing, count, noteX);
    }
}

void SpaceShortName(Text* t, int nameLength, float spacing, int count, float noteX) {
    if (t == nullptr) return;
    TextSpacing* effect = t->gameObject()->GetComponent<TextSpacing>();
    if (nameLength < 4) {
        // The effect is added the first time a short name needs it and found again by GetComponent
        // on later calls.
        if (effect == nullptr) effect = t->gameObject()->AddComponent<TextSpacing>();
        effect->_textSpacing = spacing;
        effect->count = count;
        effect->NoteX = noteX;
    } else if (effect != nullptr) {
        // The same text may have held a short name before, so an existing effect is zeroed rather
        // than left to stretch the longer name.
        effect->_textSpacing = 0.0f;
        effect->count = 0;
        effect->NoteX = 0.0f;
    }
    // The effect's values are plain fields, so the text is told to rebuild its vertices for them
    // to be drawn.
    t->SetVerticesDirty();
}

// ---------------------------------------------------------------- offer card

void DrunkeryShopItem::SetValue(const Sailor& s) {
    // The braces fill SailorFace by position; the pointers must stay in the order its fields are
    // declared.
    SailorFace{HeadIcon, HeadFrame, TypeIcon, TypeText, GoldCard}.Show(s, kCardFrames, true);
    if (PriceText != nullptr) PriceText->SetText(std::to_string(s.Price));
}

// Switches the contents and leaves ClickButton and EffectParticle alone. The gold decoration is
// only ever hidden here: whether it should appear depends on quality, which SetValue knows, so
// showing a card again takes SetValue as well.
void DrunkeryShopItem::SetShow(bool show) {
    Show(HeadIcon, show);
    Show(HeadFrame, show);
    Show(TypeIcon, show);
    Show(TypeText, show);
    Show(PriceText, show);
    Show(CoinImage, show);
    if (!show) Show(GoldCard, false);
}

// The strings are separate from the member names: renaming a member leaves its registered name
// unchanged unless the string is edited too.
void DrunkeryShopItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DrunkeryShopItem>("DrunkeryShopItem")
        .Field("HeadIcon", &DrunkeryShopItem::HeadIcon)
        .Field("HeadFrame", &DrunkeryShopItem::HeadFrame)
        .Field("TypeIcon", &DrunkeryShopItem::TypeIcon)
        .Field("TypeText", &DrunkeryShopItem::TypeText)
        .Field("PriceText", &DrunkeryShopItem::PriceText)
        .Field("CoinImage", &DrunkeryShopItem::CoinImage)
        .Field("ClickButton", &DrunkeryShopItem::ClickButton)
        .Field("EffectParticle", &DrunkeryShopItem::EffectParticle)
        .Field("GoldCard", &DrunkeryShopItem::GoldCard);
}

// ---------------------------------------------------------------- sailor card

void SailorCardItem::Awake() {
    AtTexts = TextsUnder(Atts);
}

// The listener reads SailorIndex when the click happens, so giving the card another index needs no
// new listener.
void SailorCardItem::Start() {
    if (EventButton != nullptr)
        EventButton->onClick.AddListener([this] {
            DrunkeryManager* m = DrunkeryManager::Instance();
            if (m != nullptr && m->DrunkeryMediatorClass != nullptr)
                m->DrunkeryMediatorClass->SailorPanelSelect(SailorIndex);
        });
}

void SailorCardItem::OnRemove() {
    // Clears every listener on the button, including the one from Start that captures this card,
    // not just those added by one owner.
    if (EventButton != nullptr) EventButton->onClick.RemoveAllListeners();
}

void SailorCardItem::SetValue(const Sailor& s) {
    // Keeps the record with the card, so code holding the card can read which sailor it shows.
    CurrentSailor = s;
    SailorFace{HeadIcon, HeadFrame, TypeIcon, TypeText, GoldCard}.Show(s, kCard2Frames, false);
    SetAttributeLines(s, AtTexts, 59.0f, 11, 58.5f);
}

void SailorCardItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<SailorCardItem>("SailorCardItem")
        .Field("HeadIcon", &SailorCardItem::HeadIcon)
        .Field("HeadFrame", &SailorCardItem::HeadFrame)
        .Field("TypeIcon", &SailorCardItem::TypeIcon)
        .Field("TypeText", &SailorCardItem::TypeText)
        .Field("EventButton", &SailorCardItem::EventButton)
        .Field("Atts", &SailorCardItem::Atts)
        .Field("GoldCard", &SailorCardItem::GoldCard);
}

// ---------------------------------------------------------------- detail card

void DrunkeryBuyCard::SetValue(const Sailor& s) {
    // Turns the card back to its face, undoing an earlier ChangeCard before the new offer is
    // filled in.
    Show(FirstCardObj, true);
    Show(AttCardItem, false);
    SailorFace{HeadIcon, HeadFrame, TypeIcon, TypeText, GoldCard}.Show(s, kCardFrames, true);
    if (PriceText != nullptr) PriceText->SetText(std::to_string(s.Price));
}

void DrunkeryBuyCard::ChangeCard(const Sailor& hired) {
    Show(FirstCardObj, false);
    // Activated before it is filled, since its SetValue writes into the texts that its Awake
    // collects.
    Show(AttCardItem, true);
    if (AttCardItem != nullptr) AttCardItem->SetValue(hired);
}

void DrunkeryBuyCard::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DrunkeryBuyCard>("DrunkeryBuyCard")
        .Field("HeadIcon", &DrunkeryBuyCard::HeadIcon)
        .Field("HeadFrame", &DrunkeryBuyCard::HeadFrame)
        .Field("TypeIcon", &DrunkeryBuyCard::TypeIcon)
        .Field("TypeText", &DrunkeryBuyCard::TypeText)
        .Field("PriceText", &DrunkeryBuyCard::PriceText)
        .Field("BuyButton", &DrunkeryBuyCard::BuyButton)
        .Field("FirstCardObj", &DrunkeryBuyCard::FirstCardObj)
        .Field("DownUI", &DrunkeryBuyCard::DownUI)
        .Field("AttCardItem", &DrunkeryBuyCard::AttCardItem)
        .Field("GoldCard", &DrunkeryBuyCard::GoldCard);
}

// ---------------------------------------------------------------- position card

void LineUpCardItem::Awake() {
    AtTexts = TextsUnder(Atts);
}

// A position number doubles as a duty number: position 2 is labelled with the name of duty 2,
// whether or not a sailor stands there.
void LineUpCardItem::Init(int position) {
    Index = position;
    if (TypeTextBG != nullptr) TypeTextBG->SetText(DutyName(position));
}

// Null means the position is empty. The stored sailor is then reset to a default one, so that no
// data of the previous occupant remains, and HasSailor tells the two cases apart.
void LineUpCardItem::SetValue(const Sailor* s) {
    HasSailor = s != nullptr;
    if (s == nullptr) {
        CurrentSailor = Sailor();
        Show(CardObj, false);
        // Needed on this path because SailorFace, which otherwise decides on the decoration, is
        // not run for an empty position.
        Show(GoldCard, false);
        return;
    }
    CurrentSailor = *s;
    Show(CardObj, true);
    SailorFace{HeadIcon, HeadFrame, TypeIcon, TypeText, GoldCard}.Show(*s, kCard2Frames, false);
    SetAttributeLines(*s, AtTexts, 47.0f, 11, 47.0f);
}

void LineUpCardItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<LineUpCardItem>("LineUpCardItem")
        .Field("CardObj", &LineUpCardItem::CardObj)
        .Field("TypeTextBG", &LineUpCardItem::TypeTextBG)
        .Field("HeadIcon", &LineUpCardItem::HeadIcon)
        .Field("HeadFrame", &LineUpCardItem::HeadFrame)
        .Field("TypeIcon", &LineUpCardItem::TypeIcon)
        .Field("TypeText", &LineUpCardItem::TypeText)
        .Field("Atts", &LineUpCardItem::Atts)
        .Field("ButtonObj", &LineUpCardItem::ButtonObj)
        .Field("GoldCard", &LineUpCardItem::GoldCard);
}

// ---------------------------------------------------------------- bench item

void LineUpAttItem::Awake() {
    AtTexts = TextsUnder(Atts);
    // The button gets one permanent listener that calls whatever onClick holds at that moment. A
    // list can therefore replace the action by assignment without stacking listeners, and an unset
    // action is skipped.
    if (Button_ != nullptr)
        Button_->onClick.AddListener([this] {
            if (onClick) onClick();
        });
}

void LineUpAttItem::Start() {
    if (DrunkeryManager* m = DrunkeryManager::Instance()) ApplyLayout(m->ScreenSizeScaleIndex);
}

// Remembers the class for SetValue, which picks its spacing by it, so the layout belongs before
// the fill. The positions of the texts are shifted relative to where they stand, so this is meant
// to run once per item: for class 0 a text at y 10 moves to 7, and a second call would move it to
// 4.
void LineUpAttItem::ApplyLayout(int aspectClass) {
    aspect_ = aspectClass;
    auto offsets = [](Image* img, Vector2 min, Vector2 max) {
        if (img == nullptr) return;
        if (auto* rt = img->gameObject()->GetComponent<RectTransform>()) {
            rt->SetOffsetMin(min);
            rt->SetOffsetMax(max);
        }
    };
    // Moves only the upper right corner; the lower left one stays as laid out.
    auto maxOnly = [](Image* img, Vector2 max) {
        if (img == nullptr) return;
        if (auto* rt = img->gameObject()->GetComponent<RectTransform>()) rt->SetOffsetMax(max);
    };
    // Scale and position are absolute, so icon and frame get the same values and stay aligned.
    auto head = [](Image* img) {
        if (img == nullptr) return;
        img->transform()->SetLocalScale(Vector3{1, 1, 1} * 0.8f);
        img->transform()->SetLocalPosition({-110, 0, 0});
    };
    // Sets x outright, adds dy to the current y, and treats size 0 as keeping the font size.
    auto texts = [&](float x, float dy, int size) {
        for (Text* t : AtTexts) {
            const Vector3 p = t->transform()->localPosition();
            t->transform()->SetLocalPosition({x, p.y + dy, 0});
            if (size > 0) t->SetFontSize(size);
        }
    };
    // The classes are the indices that DrunkeryManager::AspectClass returns: 0 is about 4:3, 2 is
    // 16:10 and 3 is about 3:2. Class 1, about 16:9, takes the default branch, where only the
    // texts' x changes.
    switch (aspectClass) {
        case 0:
            offsets(BG, {-155, 5}, {80, -5});
            offsets(BG2, {-67.5f, 12}, {75, -12});
            head(HeadIcon);
            head(HeadFrame);
            texts(35, -3, 19);
            break;
        case 2:
            maxOnly(BG, {135, -5});
            offsets(BG2, {-65, 12}, {130, -12});
            head(HeadIcon);
            head(HeadFrame);
            texts(45, 0, 0);
            break;
        case 3:
            maxOnly(BG, {115, -5});
            offsets(BG2, {-65, 12}, {110, -12});
            head(HeadIcon);
            head(HeadFrame);
            texts(37, -1, 22);
            break;
        default:
            texts(67, 0, 0);
            break;
    }
}

void LineUpAttItem::SetValue(const Sailor& s) {
    MySailor = s;
    // Only the icon name's last character selects the round portrait: a name ending in 3 gives
    // Drunkery_RoundHead_3. The empty check comes first because size() - 1 would wrap around on an
    // empty name and make substr throw.
    DrunkeryManager::ChangeImage(
        HeadIcon,
        "Drunkery_RoundHead_" + (s.Icon.empty() ? std::string() : s.Icon.substr(s.Icon.size() - 1)));
    if (DrunkeryManager::ValidQuality(s.StarLevel)) {
        static constexpr const char* frames[5] = {"touxiang_white", "touxiang_blue", "touxiang_purple",
                                                  "touxiang_orange", "touxiang_golden"};
        DrunkeryManager::ChangeImage(HeadFrame, frames[s.StarLevel]);
    }
    const int c = aspect_;
    // Narrower layouts get smaller values, matching the text positions from ApplyLayout; class 2
    // shares those of the default.
    const float noteX = c == 0 ? 35.6f : c == 3 ? 43.0f : 46.5f;
    const float spacing = c == 0 ? 37.0f : c == 3 ? 42.0f : 47.0f;
    SetAttributeLines(s, AtTexts, spacing, 11, noteX);
}

// Passes the index the item has at the time of the call, so a reused item reports its current
// place.
void LineUpAttItem::LineUpAttItemSelect_Click_new() {
    DrunkeryManager* m = DrunkeryManager::Instance();
    if (m != nullptr && m->DrunkeryMediatorClass != nullptr)
        m->DrunkeryMediatorClass->LineUpAttItemSelect_Click(LineUpAttItemIndex);
}

void LineUpAttItem::LineUpAttItemSelect_Click2_new() {
    DrunkeryManager* m = DrunkeryManager::Instance();
    if (m != nullptr && m->DrunkeryMediatorClass != nullptr)
        m->DrunkeryMediatorClass->LineUpAttItemSelect_Click2(LineUpAttItemIndex);
}

// The button is registered as "Button", although the member is Button_.
void LineUpAttItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<LineUpAttItem>("LineUpAttItem")
        .Field("BG", &LineUpAttItem::BG)
        .Field("BG2", &LineUpAttItem::BG2)
        .Field("HeadIcon", &LineUpAttItem::HeadIcon)
        .Field("HeadFrame", &LineUpAttItem::HeadFrame)
        .Field("Button", &LineUpAttItem::Button_)
        .Field("Atts", &LineUpAttItem::Atts);
}

// ---------------------------------------------------------------- dismissal panel

void DrunkeryRemoveSailor::SetValue(const Sailor& s) {
    HasSailor = true;
    CurrentSailor = s;
    if (RemoveSailorItem != nullptr) RemoveSailorItem->SetValue(s);
    if (RemoveSailorPriceText != nullptr) RemoveSailorPriceText->SetText(std::to_string(s.RemovePrice));
    std::string describe;
    // Table levels start at 1 and StarLevel at 0, so quality 4 looks for TB_Level 5, the same
    // pairing as DrunkeryManager::FindConfig. The first match is used; with none, the empty text
    // replaces the previous sailor's description.
    for (const DrunkerySailorConfig* row :
         DrunkerySailorConfigManager::Instance().GetAllItem([&](const DrunkerySailorConfig& r) {
             return r.TB_Type == s.SailorType && r.TB_Level == s.StarLevel + 1;
         })) {
        describe = row->TB_Describe;
        break;
    }
    if (RemoveSailorMessage != nullptr) RemoveSailorMessage->SetText(describe);
}

void DrunkeryRemoveSailor::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DrunkeryRemoveSailor>("DrunkeryRemoveSailor")
        .Field("RemoveSailorPanelBlackBG", &DrunkeryRemoveSailor::RemoveSailorPanelBlackBG)
        .Field("RemoveSailorItem", &DrunkeryRemoveSailor::RemoveSailorItem)
        .Field("RemoveSailorMessage", &DrunkeryRemoveSailor::RemoveSailorMessage)
        .Field("RemoveSailorButton", &DrunkeryRemoveSailor::RemoveSailorButton)
        .Field("RemoveSailorPriceText", &DrunkeryRemoveSailor::RemoveSailorPriceText);
}

// ---------------------------------------------------------------- reminder box

void DrunkeryMessageBox::Open(bool open) {
    Show(ObjParent, open);
}

void DrunkeryMessageBox::Start() {
    if (NotShowInTadayToggle != nullptr) {
        // The listener reports only later changes, so the toggle's starting state is read once
        // here.
        NotShowInTaday = NotShowInTadayToggle->isOn();
        toggle_ = NotShowInTadayToggle->onValueChanged.AddListener([this](bool on) { NotShowInTaday = on; });
    }
}

void DrunkeryMessageBox::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DrunkeryMessageBox>("DrunkeryMessageBox")
        .Field("ObjParent", &DrunkeryMessageBox::ObjParent)
        .Field("Button_Yes", &DrunkeryMessageBox::Button_Yes)
        .Field("Button_No", &DrunkeryMessageBox::Button_No)
        .Field("NotShowInTadayToggle", &DrunkeryMessageBox::NotShowInTadayToggle);
}

}  // namespace naval
