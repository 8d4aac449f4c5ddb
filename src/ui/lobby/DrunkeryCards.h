#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/lobby/Sailor.h"

namespace naval {

class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Toggle;

// The small card widgets of the tavern window. Each card's attribute texts
// are the texts under its "Atts" holder, in child order.

// Shows a sailor's quality frame, duty icon and duty name on a card.
struct SailorFace {
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Image* TypeIcon = nullptr;
    Text* TypeText = nullptr;
    GameObject* GoldCard = nullptr;
    // Fills head, frame (from `frames`, by quality), gold decoration, duty icon and name.
    void Show(const Sailor& s, const char* const (&frames)[5], bool colourByQuality) const;
};

// The attribute lines of a sailor into `texts`, with the letter spacing that
// short names get (shorter than four characters).
void SetAttributeLines(const Sailor& s, const std::vector<Text*>& texts, float spacing, int count,
                       float noteX);
// Spreads an attribute line whose name is shorter than four characters to the width of a
// four-character name, so the values of a column line up; a longer name is left as written.
void SpaceShortName(Text* t, int nameLength, float spacing, int count, float noteX);

// An offer card of the offer tab.
class DrunkeryShopItem final : public Component {
  public:
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Image* TypeIcon = nullptr;
    Text* TypeText = nullptr;
    Text* PriceText = nullptr;
    Image* CoinImage = nullptr;
    Button* ClickButton = nullptr;
    ParticleSystem* EffectParticle = nullptr;
    GameObject* GoldCard = nullptr;

    void SetValue(const Sailor& s);
    void SetShow(bool show);
    static void RegisterType();
};

// The sailor card of the crew list, the detail card's back and the dismissal panel.
class SailorCardItem final : public Component {
  public:
    Sailor CurrentSailor;
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Image* TypeIcon = nullptr;
    Text* TypeText = nullptr;
    Button* EventButton = nullptr;
    GameObject* Atts = nullptr;
    std::vector<Text*> AtTexts;
    GameObject* GoldCard = nullptr;
    int SailorIndex = 0;

    void SetValue(const Sailor& s);
    void OnRemove();
    static void RegisterType();

  protected:
    void Awake() override;
    void Start() override;
};

// The detail card of an offer: its face, then the hired sailor's card.
class DrunkeryBuyCard final : public Component {
  public:
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Image* TypeIcon = nullptr;
    Text* TypeText = nullptr;
    Text* PriceText = nullptr;
    Button* BuyButton = nullptr;
    GameObject* FirstCardObj = nullptr;
    GameObject* DownUI = nullptr;
    SailorCardItem* AttCardItem = nullptr;
    GameObject* GoldCard = nullptr;

    void SetValue(const Sailor& s);
    void ChangeCard(const Sailor& hired);
    static void RegisterType();
};

// A line-up position card: the position's duty and its sailor, if any.
class LineUpCardItem final : public Component {
  public:
    bool HasSailor = false;
    Sailor CurrentSailor;
    int Index = 0;
    GameObject* CardObj = nullptr;
    Text* TypeTextBG = nullptr;
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Image* TypeIcon = nullptr;
    Text* TypeText = nullptr;
    GameObject* Atts = nullptr;
    std::vector<Text*> AtTexts;
    Button* ButtonObj = nullptr;
    GameObject* GoldCard = nullptr;

    void Init(int position);
    void SetValue(const Sailor* s);
    static void RegisterType();

  protected:
    void Awake() override;
};

// A bench item of the line-up tab: an owned sailor not on the ship.
class LineUpAttItem final : public Component {
  public:
    Image* BG = nullptr;
    Image* BG2 = nullptr;
    Image* HeadIcon = nullptr;
    Image* HeadFrame = nullptr;
    Button* Button_ = nullptr;
    GameObject* Atts = nullptr;
    std::vector<Text*> AtTexts;
    Sailor MySailor;
    int LineUpAttItemIndex = 0;
    // The one click action, set by the list that filled the item last.
    std::function<void()> onClick;

    void SetValue(const Sailor& s);
    void LineUpAttItemSelect_Click_new();
    void LineUpAttItemSelect_Click2_new();
    // Lays the item out for the screen's aspect class.
    void ApplyLayout(int aspectClass);
    static void RegisterType();

  protected:
    void Awake() override;
    void Start() override;

  private:
    int aspect_ = 1;
};

// The dismissal panel of the crew tab.
class DrunkeryRemoveSailor final : public Component {
  public:
    GameObject* RemoveSailorPanelBlackBG = nullptr;
    SailorCardItem* RemoveSailorItem = nullptr;
    Text* RemoveSailorMessage = nullptr;
    Button* RemoveSailorButton = nullptr;
    Text* RemoveSailorPriceText = nullptr;
    bool HasSailor = false;
    Sailor CurrentSailor;

    void SetValue(const Sailor& s);
    static void RegisterType();
};

// The reminder before a refresh discards an unhired golden offer.
class DrunkeryMessageBox final : public Component {
  public:
    GameObject* ObjParent = nullptr;
    Button* Button_Yes = nullptr;
    Button* Button_No = nullptr;
    Toggle* NotShowInTadayToggle = nullptr;
    bool NotShowInTaday = false;

    void Open(bool open);
    void SetNotShowInTaday(bool) {}
    static void RegisterType();

  protected:
    // The listener goes with the toggle, a child of the box.
    void Start() override;

  private:
    std::uint64_t toggle_ = 0;
};

}  // namespace naval
