// The tavern in the harbour on a fake lobby: offers, refresh and its daily
// reminder, hiring, the line-up and its totals, dismissals and their coins,
// and lobby data that does not fit.

#include <gtest/gtest.h>

#include "app/windows/TextSpacing.h"
#include "foundation/assets/Sha256.h"
#include "lobby/net/DeviceIdentity.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/lobby/DrunkeryCards.h"
#include "ui/lobby/DrunkeryManager.h"
#include "ui/lobby/DrunkeryMediator.h"
#include "ui/lobby/DrunkeryView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// The slot is not part of the record: it is the key under which the caller puts the offer in the
// reply's map.
lobby::TavernCrew Offer(int duty, int quality, int price, bool bought = false) {
    lobby::TavernCrew c;
    c.set_duty(duty);
    c.set_quality(quality);
    c.set_price(price);
    c.set_isbought(bought);
    return c;
}

// The refund travels in the record's price field. Attributes are written as type:value in
// hundredths, so "6:520" is 5.2 of type 6, and `min` can join several with a bar; left empty, it
// adds none.
lobby::CrewInfo Crew(int id, int duty, int quality, int refund, std::string maj, std::string min = "") {
    lobby::CrewInfo c;
    c.set_id(id);
    c.set_duty(duty);
    c.set_quality(quality);
    c.set_price(refund);
    c.set_maj(std::move(maj));
    c.set_min(std::move(min));
    return c;
}

// Gives each test a clean settings store, its own calendar day and a tavern filled from one sample
// reply.
class DrunkeryMediatorTest : public testing::HarbourFixture {
  protected:
    // Stored settings outlive a test, so a reminder date left by an earlier one could silence the
    // message box here. The day is read through `this` at each call, so a change to `today` counts
    // at once.
    DrunkeryMediatorTest() {
        PlayerPrefs::DeleteAll();
        DrunkeryMediator::Today = [this] { return today; };
    }
    // The hook captures this fixture and is static, so it must be cleared before the fixture is
    // gone or a later call would use a dead object.
    ~DrunkeryMediatorTest() override {
        DrunkeryMediator::Today = nullptr;
        PlayerPrefs::DeleteAll();
    }

    // Dereferences the manager without a check, so this and the two accessors below work only
    // after OpenTavern has logged in.
    DrunkeryManager& Tavern() { return *DrunkeryManager::Instance(); }
    DrunkeryMediator& Mediator() { return *Tavern().DrunkeryMediatorClass; }
    DrunkeryView& View() { return *Mediator().view; }

    // The sample most tests start from: slot 0 is an ordinary offer, slot 1 is already hired and
    // slot 2 is golden (quality 4). Sailors 1 and 2 share duty 4, which lets the line-up test swap
    // them, and only sailor 1 is lined up.
    lobby::CrewDataRes Data() {
        lobby::CrewDataRes d;
        (*d.mutable_taverncrews())["0"] = Offer(0, 1, 50);
        (*d.mutable_taverncrews())["2"] = Offer(4, 4, 120);  // listed out of order, slot 1 hired
        (*d.mutable_taverncrews())["1"] = Offer(2, 0, 30, true);
        *d.add_allcrews() = Crew(1, 4, 2, 25, "6:520", "22:300|19:150");
        *d.add_allcrews() = Crew(2, 4, 2, 30, "6:300");
        *d.add_allcrews() = Crew(3, 1, 4, 70, "17:250");
        auto* group = d.add_groups();
        group->set_key("0");
        group->add_value(1);
        group->add_value(99);  // not owned: skipped
        d.set_nextcost(20);
        // 3725 seconds is 3600 + 120 + 5, which the countdown shows as 01:02:05.
        d.set_nextrefreshsecond(3725);
        return d;
    }
    // Logged in, the tavern's data answered and the tavern opened from its building.
    void OpenTavern(const lobby::CrewDataRes& data) {
        // Must be set before the login, because the tavern asks for its data while it registers
        // and this is the answer it gets.
        tavernData = data;
        // The 500 is the role's coin balance, on which the price and refund checks of the tests
        // rely.
        LogIn(testing::HarbourRole(500, 3));
        // A failed ASSERT leaves only this helper, not the test that called it, so the first
        // failure reported is the one to look at.
        ASSERT_NE(DrunkeryManager::Instance(), nullptr);
        ASSERT_NE(Tavern().DrunkeryMediatorClass, nullptr);
        ASSERT_FALSE(Sent<lobby::CrewDataReq>().empty()) << "the tavern asks for its data when it registers";
        Tap(2);
        ASSERT_TRUE(View().gameObject()->activeSelf());
    }
    // `card` counts from 1 as in the object names, so slot 0 of the data is card 1.
    std::string CardText(int card, const char* path) {
        return TextOf("Drunkery", "Panel/DrunkeryTran/AllItemParent/DrunkeryCardItem_" +
                                      std::to_string(card) + "/" + path);
    }
    // A card that does not exist counts as hidden, so a false result does not prove that the
    // object is there.
    bool CardShown(int card) {
        GameObject* go =
            Find("Drunkery", "Panel/DrunkeryTran/AllItemParent/DrunkeryCardItem_" + std::to_string(card));
        return go != nullptr && go->activeSelf();
    }

    // A pointer click on a side panel's control, which lives beside the window.
    bool ClickIn(GameObject* panel, const std::string& path) {
        // The result is taken before the frame runs, since the tick may already close or change
        // the panel that was clicked.
        const bool ok = UiDriver::Click(UiDriver::Find(panel, path));
        Tick();
        return ok;
    }

    std::string today = "2026:12:29";
};

TEST_F(DrunkeryMediatorTest, OffersFillTheirSlotsCardsAndCountdown) {
    OpenTavern(Data());
    EXPECT_EQ(CardText(1, "TypeText"), "航海士");
    EXPECT_EQ(CardText(1, "PriceText"), "50");
    EXPECT_FALSE(CardShown(2)) << "slot 1 is hired: its card is hidden";
    EXPECT_EQ(CardText(3, "TypeText"), "火炮手");
    // The view's list counts from 0, so entry 2 is card 3; its text colour is picked by the
    // offer's quality, here 4.
    EXPECT_EQ(View().DrunkeryShopItems[2]->TypeText->color(), Tavern().SailorLevelColors[4]);
    EXPECT_TRUE(View().DrunkeryShopItems[2]->GoldCard->activeSelf());
    // The countdown as a reply sets it, before any frame time passes.
    Root().GetInstance<CrewDataResponseSignal>()->Dispatch(IResponseBase(Data()));
    // Called directly so that the text is written without a frame, which would take time off the
    // 3725 seconds.
    Mediator().UpdateCountdownText();
    EXPECT_EQ(TextOf("Drunkery", "Panel/DrunkeryTran/UpdateButton/Time"), "01:02:05");
    EXPECT_EQ(TextOf("Drunkery", "Panel/DrunkeryTran/UpdateButton/GoldValue"), "20");
    // The owned crew: golden first, then equal quality with the later one first.
    ASSERT_EQ(Tavern().MySailors.size(), 3u);
    // Sailor 3 leads with quality 4; sailors 2 and 1 both have quality 2, so the later of them
    // comes first.
    EXPECT_EQ(Tavern().MySailors[0].SailorId, 3);
    EXPECT_EQ(Tavern().MySailors[1].SailorId, 2);
    // The last entry is sailor 1: one major attribute plus the two minor ones in "22:300|19:150"
    // make three.
    EXPECT_EQ(Tavern().MySailors[2].AttributeList.size(), 3u);
    // The group lists 1 and 99, and 99 matches no owned sailor.
    EXPECT_EQ(Tavern().LineUpSailors, std::vector<int>{1});
}

// Lets a countdown of one second run out with no reply, then sends the reply and checks that it is
// still taken in.
TEST_F(DrunkeryMediatorTest, ExpiryAsksOnceAndTheReplyStillRefreshesTheOffers) {
    lobby::CrewDataRes data = Data();
    data.set_nextrefreshsecond(1);
    OpenTavern(data);
    // Counted after opening, so the request made at registration is not mistaken for the one at
    // expiry.
    const std::size_t before = Sent<lobby::CrewDataReq>().size();
    // Forty frames of 0.05 s make 2 s, so the countdown ends about halfway and some twenty more
    // frames pass at zero.
    for (int i = 0; i < 40; ++i) Tick(0.05f);
    EXPECT_EQ(Sent<lobby::CrewDataReq>().size(), before + 1) << "one request per expiry, not one per frame";
    EXPECT_EQ(TextOf("Drunkery", "Panel/DrunkeryTran/UpdateButton/Time"), "00:00:00");
    lobby::CrewDataRes fresh = Data();
    (*fresh.mutable_taverncrews())["0"] = Offer(5, 3, 77);
    // The late reply replaces the offers: slot 0 changes from duty 0 at 50 coins to duty 5 at 77.
    Answer<lobby::CrewDataReq>(fresh);
    EXPECT_EQ(CardText(1, "PriceText"), "77");
    EXPECT_EQ(CardText(1, "TypeText"), "修理匠");
}

// Slot 2 holds an unhired golden offer, which is why a refresh opens the box first. The test then
// goes through cancelling, reopening the window, and confirming with the toggle set.
TEST_F(DrunkeryMediatorTest, TheReminderGuardsAGoldenOfferAndNotTodaySilencesIt) {
    OpenTavern(Data());
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/UpdateButton/Button"));
    ASSERT_NE(Mediator().DrunkeryMessageBoxClass, nullptr);
    EXPECT_TRUE(Mediator().DrunkeryMessageBoxClass->ObjParent->activeSelf());
    EXPECT_TRUE(Sent<lobby::CrewRefreshReq>().empty());
    // The box sits over the window and takes the pointer: "取消" closes it and sends nothing.
    GameObject* box = Mediator().DrunkeryMessageBoxClass->gameObject();
    ASSERT_TRUE(ClickIn(box, "Box/Panel/No")) << "the cancel button is covered or missing";
    EXPECT_FALSE(Mediator().DrunkeryMessageBoxClass->ObjParent->activeSelf());
    EXPECT_TRUE(Sent<lobby::CrewRefreshReq>().empty());
    // The tavern closed and opened again: the box still comes up on top.
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Back"));
    ASSERT_FALSE(View().gameObject()->activeSelf());
    Tap(2);
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/UpdateButton/Button"));
    ASSERT_TRUE(Mediator().DrunkeryMessageBoxClass->ObjParent->activeSelf());
    ASSERT_TRUE(ClickIn(box, "Box/Panel/Toggle"));
    EXPECT_TRUE(Mediator().DrunkeryMessageBoxClass->NotShowInTaday);
    ASSERT_TRUE(ClickIn(box, "Box/Panel/Yes")) << "the confirm button is covered or missing";
    EXPECT_FALSE(Mediator().DrunkeryMessageBoxClass->ObjParent->activeSelf());
    EXPECT_EQ(Sent<lobby::CrewRefreshReq>().size(), 1u);
    // Confirming with the toggle set stores the day given by the hook, and only under the hashed
    // key.
    EXPECT_EQ(PlayerPrefs::GetString(DrunkeryMediator::ReminderKey()), "2026:12:29");
    EXPECT_FALSE(PlayerPrefs::HasKey(DrunkeryMediator::LegacyReminderKey())) << "no raw device id stored";
    // A second click before the reply is dropped; after the reply and 1 s another goes.
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/UpdateButton/Button"));
    EXPECT_EQ(Sent<lobby::CrewRefreshReq>().size(), 1u);
    lobby::CrewRefreshRes refreshed;
    (*refreshed.mutable_taverncrews())["0"] = Offer(3, 4, 99);
    refreshed.set_nextcost(40);
    Answer<lobby::CrewRefreshReq>(refreshed);
    // At 0.3 s the reply has arrived but the sparkle still runs. Card 2, hidden until now because
    // its slot was hired, is shown for that time.
    Seconds(0.3f);
    EXPECT_TRUE(CardShown(2)) << "blank while it sparkles";
    // Together with the 0.3 s before, this makes 1.2 s, past the one second after which the new
    // offers are filled in and another refresh is accepted.
    Seconds(0.9f);
    EXPECT_EQ(CardText(1, "PriceText"), "99");
    EXPECT_EQ(TextOf("Drunkery", "Panel/DrunkeryTran/UpdateButton/GoldValue"), "40");
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/UpdateButton/Button"));
    EXPECT_EQ(Sent<lobby::CrewRefreshReq>().size(), 2u) << "silenced today: no box";
}

// The settings name the device by its hash; a date stored by an earlier client under the raw
// identifier still silences today's reminder and moves to the hashed key.
TEST_F(DrunkeryMediatorTest, TheReminderKeyHashesTheDeviceAndAnOldRawKeyStillCounts) {
    DeviceIdentity::SetOverride("device-7");
    // The destructor undoes the override even when a failed ASSERT returns from the test early, so
    // the following tests do not run under this device name.
    struct Restore {
        ~Restore() { DeviceIdentity::SetOverride(""); }
    } restore;
    // Has to be stored before the tavern opens, since the old key is read and moved at that point.
    PlayerPrefs::SetString("device-7:DrunkeryMessageCloseTime", today);
    OpenTavern(Data());
    EXPECT_EQ(DrunkeryMediator::ReminderKey(), Sha256Hex("device-7") + ":DrunkeryMessageCloseTime");
    EXPECT_FALSE(Mediator().UpdateMessageBoxOpenPermission) << "silenced by the old key";
    EXPECT_FALSE(PlayerPrefs::HasKey("device-7:DrunkeryMessageCloseTime"));
    EXPECT_EQ(PlayerPrefs::GetString(DrunkeryMediator::ReminderKey()), today);
}

// Follows one purchase from the card to the reply and the turning animation, then tries the cases
// that must send nothing.
TEST_F(DrunkeryMediatorTest, HiringChecksTheCardsOwnOfferAndTurnsTheCard) {
    OpenTavern(Data());
    // Card 3 is slot 2, priced at 120, which the 500 coins of the role cover.
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/AllItemParent/DrunkeryCardItem_3"));
    DrunkeryBuyCard* card = Mediator().CreateDrunkeryCardItem;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PriceText->text(), "120");
    ASSERT_TRUE(ClickIn(card->gameObject(), "DownUI/BuyButton")) << "the buy button is covered or missing";
    ASSERT_EQ(Sent<lobby::CrewAddReq>().size(), 1u);
    EXPECT_EQ(Sent<lobby::CrewAddReq>()[0].index(), 2) << "the card's own slot";
    // The reply carries the full set of offers and the whole crew, not just the change; the new
    // sailor is found among them by the added id, 4.
    lobby::CrewAddRes hired;
    hired.set_addcrewid(4);
    (*hired.mutable_taverncrews())["0"] = Offer(0, 1, 50);
    (*hired.mutable_taverncrews())["1"] = Offer(2, 0, 30, true);
    (*hired.mutable_taverncrews())["2"] = Offer(4, 4, 120, true);
    const lobby::CrewDataRes data = Data();
    for (const auto& c : data.allcrews()) *hired.add_allcrews() = c;
    *hired.add_allcrews() = Crew(4, 4, 4, 60, "6:800");
    Answer<lobby::CrewAddReq>(hired);
    EXPECT_FALSE(CardShown(3));
    EXPECT_TRUE(card->FirstCardObj->activeSelf());
    // Just past the half second at which the card turns; a slower turn would fail here.
    Seconds(0.55f);
    EXPECT_FALSE(card->FirstCardObj->activeSelf()) << "turned after 0.5 s";
    EXPECT_EQ(card->AttCardItem->HeadIcon->sprite(), UIManager::loadSprite("Drunkery_Head_4", "Drunkery"));
    // Only 0.55 s have passed since the reply, so this close request is ignored; the same call is
    // accepted at 1.65 s.
    Mediator().BuySailorClose(0);
    EXPECT_TRUE(card->gameObject()->activeSelf()) << "held during the animation";
    Seconds(1.1f);
    Mediator().BuySailorClose(0);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // The hired slot again: told so, nothing sent.
    Mediator().SelectCurrentDrunkeryCard(2);
    Mediator().BuySailor();
    EXPECT_EQ(Sent<lobby::CrewAddReq>().size(), 1u);
    // One coin short for slot 0, then exactly enough.
    Role().info.set_coin(49);
    Mediator().SelectCurrentDrunkeryCard(0);
    Mediator().BuySailor();
    EXPECT_EQ(Sent<lobby::CrewAddReq>().size(), 1u);
    Role().info.set_coin(50);
    // The refused attempt left slot 0 selected, so it need not be chosen again.
    Mediator().BuySailor();
    EXPECT_EQ(Sent<lobby::CrewAddReq>().size(), 2u);
}

// Compares the lined-up sailor with one on the bench, swaps them and checks that the totals follow
// the line-up list.
TEST_F(DrunkeryMediatorTest, LineUpTotalsAndDifferences) {
    OpenTavern(Data());
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_2"));
    EXPECT_EQ(Mediator().CurrentMainUIType, 1);
    // Sailor 1 (6:520) is on position 4; sailor 2 (6:300) waits on the bench.
    EXPECT_EQ(View().AllAttTexts[0]->text(), "火炮攻击 :    5.2%");
    // Items count from 1, so LineUpItem_5 is position 4, the place for duty 4.
    ASSERT_TRUE(Click("Drunkery", "Panel/LineupTran/Items/LineUpItem_5"));
    ASSERT_NE(Mediator().CurrentLineUpAttSelectItem, nullptr);
    EXPECT_EQ(Mediator().CurrentLineUpAttSelectItem->MySailor.SailorId, 2);
    // Sailor 2 brings 300 where sailor 1 has 520: 3 - 5.2 = -2.2, shown in red behind the present
    // total.
    EXPECT_EQ(View().AllAttTexts[0]->text(), "火炮攻击 :    5.2%<color=#ff0000ff> - 2.2%</color>");
    // Sailor 1 has 300 of type 22 and sailor 2 has none, so the swap would lose the full 3%.
    EXPECT_EQ(View().AllAttTexts[1]->text(), "装填加速 :    3%<color=#ff0000ff> - 3%</color>");
    EXPECT_EQ(View().AllAttTexts[9]->text(), "吸血:0");
    // Only names shorter than four characters are spread to four, whatever row they stand in.
    const auto spread = [&](std::size_t i) {
        const TextSpacing* t = View().AllAttTexts[i]->gameObject()->GetComponent<TextSpacing>();
        return t != nullptr && t->_textSpacing > 0.0f;
    };
    for (std::size_t i = 0; i < 12; ++i) {
        const std::string& line = View().AllAttTexts[i]->text();
        // Some rows put a space before the colon and others do not; taking the smaller position
        // ends the name correctly in both, because a failed find gives the largest value.
        const std::size_t colon = std::min(line.find(" :"), line.find(':'));
        int chars = 0;
        // Counts characters rather than bytes by skipping UTF-8 continuation bytes, which have the
        // form 10xxxxxx. The name 吸血 takes six bytes and counts as 2, so it is spread.
        for (unsigned char c : line.substr(0, colon)) chars += (c & 0xC0) != 0x80;
        EXPECT_EQ(spread(i), chars < 4) << line;
    }
    // Position 4 is already taken, so the choice offered is to change the sailor, not to line one
    // up.
    EXPECT_FALSE(View().LineUpButton->gameObject()->activeSelf());
    EXPECT_TRUE(View().ChangeButton->IsInteractable());
    ASSERT_TRUE(Click("Drunkery", "Panel/LineupTran/Change"));
    ASSERT_EQ(Sent<lobby::CrewUpdateReq>().size(), 1u);
    EXPECT_EQ(Sent<lobby::CrewUpdateReq>()[0].crewid(), 2);
    // The request names the position counted from 0, not the item number 5 that was clicked.
    EXPECT_EQ(Sent<lobby::CrewUpdateReq>()[0].index(), 4);
    // The server puts both in the group: the change keeps the incoming sailor once.
    lobby::CrewUpdateRes both;
    auto* g = both.add_groups();
    g->set_key("0");
    g->add_value(1);
    g->add_value(2);
    Answer<lobby::CrewUpdateReq>(both);
    // Sailors 1 and 2 share position 4, so after the change only the incoming one stays in the
    // list.
    EXPECT_EQ(Tavern().LineUpSailors, std::vector<int>{2});
    // rfind with position 0 tests for a prefix, which allows a difference text to follow the
    // total.
    EXPECT_EQ(View().AllAttTexts[0]->text().rfind("火炮攻击 :    3%", 0), 0u)
        << View().AllAttTexts[0]->text();
    // Both lined up by the server: the totals add up.
    Tavern().LineUpSailors = {1, 2};
    Mediator().SetLineUpAtt();
    EXPECT_EQ(View().AllAttTexts[0]->text().rfind("火炮攻击 :    8.2%", 0), 0u)
        << View().AllAttTexts[0]->text();
}

// Dismisses sailor 2 and follows the refund, which reaches the visible counter only after the
// coins have flown.
TEST_F(DrunkeryMediatorTest, DismissalRefundsTenSharesIntoTheHeldCounter) {
    OpenTavern(Data());
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_3"));
    EXPECT_EQ(Mediator().WorkSailorCardItemList.size(), 3u);
    // The balance the role was given in OpenTavern.
    const int shownBefore = 500;
    // Card 1 is sailor 2 (refund 30).
    Mediator().SailorPanelSelect(1);
    ASSERT_NE(Mediator().DrunkeryRemoveSailorPanel, nullptr);
    GameObject* panel = Mediator().DrunkeryRemoveSailorPanel->gameObject();
    ASSERT_TRUE(ClickIn(panel, "Panel/RemoveButton")) << "the dismiss button is covered or missing";
    ASSERT_TRUE(ClickIn(panel, "Panel/RemoveButton"));  // a second press while the first is on its way
    ASSERT_EQ(Sent<lobby::CrewRemoveReq>().size(), 1u);
    EXPECT_EQ(Sent<lobby::CrewRemoveReq>()[0].crewid(), 2);
    lobby::CrewRemoveRes removed;
    // The reply holds the new balance, 500 + 30, and not the refund alone.
    removed.set_coin(530);
    *removed.add_allcrews() = Crew(1, 4, 2, 25, "6:520");
    *removed.add_allcrews() = Crew(3, 1, 4, 70, "17:250");
    Answer<lobby::CrewRemoveReq>(removed);
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), std::to_string(shownBefore)) << "held while the coins fly";
    // Long enough for the flight to end; the counter then shows the reply's balance and the
    // removing flag is released.
    Seconds(1.5f);
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), "530");
    EXPECT_FALSE(Mediator().isRemoving);
    // A lined-up sailor cannot go.
    Mediator().SailorPanelSelect(1);
    Mediator().RemoveSailorEvent();
    // Still the one request from the first dismissal.
    EXPECT_EQ(Sent<lobby::CrewRemoveReq>().size(), 1u);
}

// Where a message of the tavern is drawn among the interface graphics: after every graphic of
// `over`, so a player sees it on top of that panel.
void ExpectMessageOver(GameObject* over, const std::string& text) {
    std::vector<UiDrawItem> items;
    // The list is in drawing order, so a graphic with a higher index covers the earlier ones where
    // they overlap.
    Canvas::CollectDrawList(items);
    int message = -1, last = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        Graphic* g = items[static_cast<std::size_t>(i)].graphic;
        if (auto* t = dynamic_cast<Text*>(g); t != nullptr && t->text() == text) message = i;
        // Walks up through the parents, so a graphic counts as part of `over` however deep it is
        // nested, and `last` ends at the topmost one.
        for (Transform* p = g->transform(); p != nullptr; p = p->parent())
            if (p->gameObject() == over) last = i;
    }
    // An index of -1 means no match; without this check a missing message would be reported as one
    // drawn underneath.
    ASSERT_GE(message, 0) << "\"" << text << "\" is not drawn";
    ASSERT_GE(last, 0) << over->name() << " is not drawn";
    EXPECT_GT(message, last) << "\"" << text << "\" is drawn under " << over->name();
}

// Provokes two refusals, one on the buy card and one on the dismissal panel, since each message
// must appear above the panel that caused it.
TEST_F(DrunkeryMediatorTest, ItsMessagesAreDrawnOverTheCardAndThePanelTheyAnswer) {
    OpenTavern(Data());
    // Too few coins for the offer on the open card.
    Role().info.set_coin(10);
    ASSERT_TRUE(Click("Drunkery", "Panel/DrunkeryTran/AllItemParent/DrunkeryCardItem_1"));
    DrunkeryBuyCard* card = Mediator().CreateDrunkeryCardItem;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ClickIn(card->gameObject(), "DownUI/BuyButton"));
    EXPECT_TRUE(Sent<lobby::CrewAddReq>().empty());
    Tick();
    ExpectMessageOver(card->gameObject(), "金币不足!");
    Mediator().BuySailorClose(0);
    Seconds(2.5f);

    // A lined-up sailor on the dismissal panel.
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_3"));
    // Looked up by sailor id, because the card order follows quality and the position of sailor 1
    // is not fixed.
    int lined = -1;
    for (int i = 0; i < static_cast<int>(Mediator().WorkSailorCardItemList.size()); ++i)
        if (Mediator().WorkSailorCardItemList[static_cast<std::size_t>(i)]->CurrentSailor.SailorId == 1)
            lined = i;
    ASSERT_GE(lined, 0);
    Mediator().SailorPanelSelect(lined);
    ASSERT_NE(Mediator().DrunkeryRemoveSailorPanel, nullptr);
    GameObject* panel = Mediator().DrunkeryRemoveSailorPanel->gameObject();
    ASSERT_TRUE(ClickIn(panel, "Panel/RemoveButton"));
    EXPECT_TRUE(Sent<lobby::CrewRemoveReq>().empty());
    Tick();
    ExpectMessageOver(panel, "上阵的船员无法解雇!");
}

// Calls only static functions, so it needs neither the fixture nor a logged-in role.
TEST(DrunkeryRecords, RulesOfTheRecords) {
    // The ratios are about 1.78, 1.33, 1.6 and 1.5, one for each class; the wider 2.0 falls into
    // the same class as 1.78.
    EXPECT_EQ(DrunkeryManager::AspectClass(1920.0f / 1080.0f), 1);
    EXPECT_EQ(DrunkeryManager::AspectClass(2048.0f / 1536.0f), 0);
    EXPECT_EQ(DrunkeryManager::AspectClass(2560.0f / 1600.0f), 2);
    EXPECT_EQ(DrunkeryManager::AspectClass(2160.0f / 1440.0f), 3);
    EXPECT_EQ(DrunkeryManager::AspectClass(2.0f), 1);
    // Divides by 100 and keeps one decimal, dropping a zero: 1200 gives "12". Exact halves go to
    // the even digit, so 0.25 becomes 0.2 and 0.35 becomes 0.4.
    for (auto [v, text] : {std::pair{520.0, "5.2"}, {1200.0, "12"}, {25.0, "0.2"}, {35.0, "0.4"}})
        EXPECT_EQ(DrunkeryManager::Hundredths(v), text) << v;
    EXPECT_EQ(DrunkeryManager::CountdownText(3725), "01:02:05");
    // 90061 is 86400 + 3661: the full day is dropped and 01:01:01 remains. A negative time is
    // shown as zero.
    EXPECT_EQ(DrunkeryManager::CountdownText(90061), "01:01:01");
    EXPECT_EQ(DrunkeryManager::CountdownText(-1), "00:00:00");
    // For 25 each tenth is 2; nine of them make 18 and the last takes 7, so the sum stays 25. A
    // refund below ten puts everything into the last share.
    for (auto [r, shares] : {std::pair{25, std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
                             {30, std::vector<int>(10, 3)},
                             {7, std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}}})
        EXPECT_EQ(DrunkeryMediator::RefundShares(r), shares) << r;
    // Attribute texts that do not parse are left out.
    const auto sets = DrunkeryManager::ParseAttributes("6:520", "22:300|x:1|19|19:150");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(sets[2].FinalValue().Has(19));
    EXPECT_TRUE(DrunkeryManager::ParseAttributes("", "").empty());
}

}  // namespace
}  // namespace naval
