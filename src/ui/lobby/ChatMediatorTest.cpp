// The world chat panel and the notice window.

#include <gtest/gtest.h>

#include "battle/loop/replay/ReadMode.h"
#include "foundation/diagnostics/GameConsole.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/ChatMediator.h"
#include "ui/lobby/NoticeMediator.h"
#include "ui/lobby/NoticeView.h"
#include "ui/lobby/ReplyWatch.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

const char* const kChat = "NormalModeObj/ChatView";

// Drives the chat panel through its own widgets and through server pushes, then compares the text
// on screen with the requests sent.
class ChatTest : public testing::HarbourFixture {
  protected:
    void SetUp() override { LogIn(); }
    ChatMediator& Chat() {
        return *dynamic_cast<ChatMediator*>(Find("MainIslands", kChat)->GetComponent<ChatMediator>());
    }
    void Say(const std::string& text) {
        ASSERT_TRUE(UiDriver::Type(Find("MainIslands", std::string(kChat) + "/Input"), text));
        ASSERT_TRUE(Click("MainIslands", std::string(kChat) + "/SendBtn"));
    }
    // Plays the server's part: the mediator lists such a push as "who:what".
    void Line(const std::string& who, const std::string& what) {
        lobby::ReceiveChatRes line;
        line.set_roomname("WorldChannel");
        line.set_rolename(who);
        line.set_content(what);
        Push(506, line);
    }
    std::string Shown() { return TextOf("MainIslands", std::string(kChat) + "/List/Content"); }
    // Joins room and text, so one comparison checks the channel, the content, the order and the
    // number of requests.
    std::vector<std::string> SentLines() {
        std::vector<std::string> out;
        for (const auto& r : Sent<lobby::SendChatReq>()) out.push_back(r.roomname() + ":" + r.content());
        return out;
    }
};

TEST_F(ChatTest, ATypedLineGoesToTheWorldChannelAndPushedLinesAreListed) {
    Say("hello");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"WorldChannel:hello"});
    EXPECT_EQ(Find("MainIslands", std::string(kChat) + "/Input")->GetComponent<InputField>()->text(), "");
    EXPECT_EQ(Shown(), "") << "the panel shows only what the server pushes";
    Say("");
    EXPECT_EQ(SentLines().size(), 1u) << "an empty line is not sent";
    Line("Bob", "hi");
    Line("Ann", "ahoy");
    // Each listed line ends with a line break, the last one included.
    EXPECT_EQ(Shown(), "Bob:hi\nAnn:ahoy\n");
}

TEST_F(ChatTest, EnterSendsTheTypedLineAsTheSendButtonDoes) {
    GameObject* input = Find("MainIslands", std::string(kChat) + "/Input");
    ASSERT_TRUE(UiDriver::Type(input, "左满舵"));
    UiDriver::PressKey(KeyCode::Return);
    EXPECT_EQ(SentLines(), std::vector<std::string>{"WorldChannel:左满舵"});
    EXPECT_EQ(input->GetComponent<InputField>()->text(), "");
    // Escape leaves the line unsent and typed.
    ASSERT_TRUE(UiDriver::Type(input, "右"));
    UiDriver::PressKey(KeyCode::Escape);
    EXPECT_EQ(SentLines().size(), 1u);
    EXPECT_EQ(input->GetComponent<InputField>()->text(), "右");
}

TEST_F(ChatTest, RemoteLinesAreShownAsTypedAndTheHistoryIsBounded) {
    Line("<color=red>Eve</color>", "<size=300>big</size>");
    EXPECT_EQ(Shown(), "<color=red>Eve</color>:<size=300>big</size>\n");
    EXPECT_FALSE(
        Find("MainIslands", std::string(kChat) + "/List/Content")->GetComponent<Text>()->supportRichText());
    // With the markup line above, 121 lines arrive and 100 stay. The markup line and p:0 to p:19
    // drop out, which leaves p:20 first and p:119 last.
    for (std::size_t i = 0; i < ChatMediator::kMaxLines + 20; ++i) Line("p", std::to_string(i));
    EXPECT_EQ(Chat().lines().size(), ChatMediator::kMaxLines);
    EXPECT_EQ(Chat().lines().front(), "p:20");
    EXPECT_EQ(Chat().lines().back(), "p:" + std::to_string(ChatMediator::kMaxLines + 19));
}

TEST_F(ChatTest, LongLinesAreCutWithoutSplittingACharacter) {
    const std::size_t n = ChatMediator::kMaxLineLength;
    // Four characters of "Bob:" and 252 of text make 256, and a cut happens only when a 257th
    // character follows.
    Line("Bob", std::string(n - 4, 'x'));  // "Bob:" and the text: exactly the bound
    EXPECT_EQ(Chat().lines().back(), "Bob:" + std::string(n - 4, 'x'));
    Line("Bob", std::string(300'000, 'y'));
    // The ellipsis comes on top of the limit: 256 characters are kept and "…" is added.
    EXPECT_EQ(Chat().lines().back(), "Bob:" + std::string(n - 4, 'y') + "…");
    std::string wide;
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
    // far too early and could split one.
    for (std::size_t i = 0; i < n; ++i) wide += "舰";
    Line("舰长", wide);
    std::string kept = "舰长:";
    // The name and its colon use 3 of the 256 characters, which leaves room for 253 of the text.
    for (std::size_t i = 0; i + 3 < n; ++i) kept += "舰";
    EXPECT_EQ(Chat().lines().back(), kept + "…");
    // Three lines of 256 characters at no more than four bytes each give 3072 bytes, far below the
    // 300,000 pushed.
    EXPECT_LT(Shown().size(), 3 * 4 * n) << "the panel holds the cut lines only";
}

TEST_F(ChatTest, TheListScrollsToItsEndAfterTheLastLineUnlessASendCancelsIt) {
    Scrollbar* bar = Find("MainIslands", std::string(kChat) + "/List/Scrollbar")->GetComponent<Scrollbar>();
    for (int i = 0; i < 30; ++i) Line("Bob", "line " + std::to_string(i));
    // Moves the bar off its end, so that the value 0 checked later can only come from the delayed
    // scroll.
    bar->SetValue(0.8f);
    Line("Bob", "hi");
    EXPECT_TRUE(Chat().scrollPending());
    // 0.2 s is still inside the 0.3 s delay; the further 0.15 s below passes it.
    Seconds(0.2f);
    EXPECT_TRUE(Chat().scrollPending()) << "0.3 s after the line";
    Seconds(0.15f);
    EXPECT_FALSE(Chat().scrollPending());
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    Line("Bob", "again");
    // SendChat cancels the timer and does not list the line itself, so no new scroll is scheduled
    // until the server pushes something.
    Say("me too");
    EXPECT_FALSE(Chat().scrollPending()) << "a send cancels the pending scroll";
}

TEST_F(ChatTest, TheMouseWheelScrollsTheListByLines) {
    for (int i = 0; i < 60; ++i) Line("Bob", "line " + std::to_string(i));
    // Waits out the delayed scroll, which would otherwise move the content between the
    // measurements.
    Seconds(0.5f);
    GameObject* list = Find("MainIslands", std::string(kChat) + "/List");
    auto* content = Find("MainIslands", std::string(kChat) + "/List/Content")->GetComponent<RectTransform>();
    const float atEnd = content->anchoredPosition().y;
    // Three notches up and back: each one moves the lines by about a line, not a pixel.
    const Vector2 over = UiDriver::ScreenCenter(list);
    UiDriver::Scroll(over, {0.0f, 3.0f});
    // Scrolling up towards older lines lowers the content's y, so the distance is taken from the
    // end position.
    const float up = atEnd - content->anchoredPosition().y;
    EXPECT_GE(up, 3 * 20.0f) << "three notches moved the chat " << up << " units";
    UiDriver::Scroll(over, {0.0f, -3.0f});
    EXPECT_NEAR(content->anchoredPosition().y, atEnd, 0.5f);
    // Twenty notches reach the first line of a long history.
    UiDriver::Scroll(over, {0.0f, 20.0f});
    EXPECT_GE(atEnd - content->anchoredPosition().y, 20 * 20.0f);
}

TEST_F(ChatTest, LocalCommandsNeedTheDeveloperSetting) {
    // The console flag is a static shared by the whole process, so its value is kept here and put
    // back at the end.
    const bool console = GameConsole::showGUI;
    Say("Data");
    Say("replay");
    // Without the developer setting the command words are ordinary chat and go to the server with
    // their case unchanged.
    EXPECT_EQ(SentLines(), (std::vector<std::string>{"WorldChannel:Data", "WorldChannel:replay"}));
    EXPECT_EQ(GameConsole::showGUI, console);

    DeveloperMode::Set(true);
    // Drops the two requests sent above, so that the next comparison sees only what developer mode
    // lets through.
    transport->sent.clear();
    Say("DATA");
    Say("RePlay");
    // A command must be the whole line, in any case; extra words make it chat again.
    Say("data please");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"WorldChannel:data please"});
    // Only "DATA" toggled the console, so the flag has flipped exactly once.
    EXPECT_EQ(GameConsole::showGUI, !console);
    GameConsole::showGUI = console;
}

TEST_F(ChatTest, ReplayTogglesThePanelOfTheReplayPlayerOfADeveloperRun) {
    DeveloperMode::Set(true);
    transport->sent.clear();
    {
        // The command reaches the player through ReadMode::Instance(), so the object has to live
        // while the lines are typed.
        ReadMode player;
        Say("replay");
        EXPECT_TRUE(player.showGUI);
        Say("REPLAY");
        EXPECT_FALSE(player.showGUI);
    }
    // A command is consumed locally, but the input is still cleared as after a normal send.
    EXPECT_TRUE(SentLines().empty());
    DeveloperMode::Set(false);
}

// The server's text carries a backslash followed by "n" as two characters, which become one real
// line break. Plain spaces turn into U+3000, and a lone backslash at the end stays as it is.
TEST(NoticeText, LineBreaksAsTypedAndIdeographicSpaces) {
    EXPECT_EQ(NoticeMediator::NoticeText("one\\ntwo words"), "one\ntwo\u3000words");
    EXPECT_EQ(NoticeMediator::NoticeText("a b\\nc"), "a\u3000b\nc");
    EXPECT_EQ(NoticeMediator::NoticeText("end\\"), "end\\");
}

TEST_F(ChatTest, TheNoticeAsksForTheStatementEachTimeAndShowsItAsPlainText) {
    // Counted beforehand because requests may already have gone out by now; the test checks only
    // the increase.
    const std::size_t before = Sent<lobby::SystemStatementReq>().size();
    ASSERT_TRUE(Click("MainIslands", "NormalModeObj/NoticeBtn"));
    ASSERT_TRUE(Open("Notice"));
    EXPECT_EQ(Sent<lobby::SystemStatementReq>().size(), before + 1);
    lobby::SystemStatementRes res;
    res.set_content("<b>Fair</b> winds\\nfor all");
    Answer<lobby::SystemStatementReq>(res);
    // The tags stay visible as typed, while the space and the escaped line break are converted.
    EXPECT_EQ(TextOf("Notice", "Mask/View/Content"), "<b>Fair</b>\u3000winds\nfor\u3000all");
    GameObject* content = Find("Notice", "Mask/View/Content");
    EXPECT_FALSE(content->GetComponent<Text>()->supportRichText());
    EXPECT_GE(content->GetComponent<RectTransform>()->rect().height, NoticeMediator::kMinTextHeight);
    // The stored statement keeps the server's raw text; the conversion applies only to what is
    // displayed.
    EXPECT_EQ(Root().GetInstance<RoleInformation>()->SystemStatement, "<b>Fair</b> winds\\nfor all");
    ASSERT_TRUE(Click("Notice", "Mask/CloseBtn"));
    Tick();
    EXPECT_FALSE(Windows().IsLoad("Notice"));
    EXPECT_TRUE(Menu().checkClick());
}

TEST_F(ChatTest, ANoticeThatGetsNoAnswerSaysSo) {
    ASSERT_TRUE(Click("MainIslands", "NormalModeObj/NoticeBtn"));
    // Waits just past the reply limit without answering, so that the message box has to appear.
    Seconds(ReplyWatch::kWaitSeconds + 0.2f);
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"), ReplyWatch::kNoAnswer);
}

TEST_F(ChatTest, FeedbackIsSentAndThankedWhenTheServerTookIt) {
    // The empty round runs first and the typed one second, so the single request found afterwards
    // must belong to the second.
    for (const char* text : {"", "more wind"}) {
        ASSERT_TRUE(Click("PublicFunc", "MailBox"));
        ASSERT_TRUE(Open("FeedBack"));
        // The menu refuses clicks while the window is open and accepts them again once it has
        // closed, with or without a text.
        EXPECT_FALSE(Menu().checkClick());
        if (*text != 0) {
            ASSERT_TRUE(UiDriver::Type(Find("FeedBack", "Panel/Input"), text));
        }
        ASSERT_TRUE(Click("FeedBack", "Panel/SendBtn"));
        Tick();
        EXPECT_FALSE(Windows().IsLoad("FeedBack")) << "closes also without a text";
        EXPECT_TRUE(Menu().checkClick());
    }
    const auto sent = Sent<lobby::FeedbackReq>();
    ASSERT_EQ(sent.size(), 1u) << "an empty text is not sent";
    EXPECT_EQ(sent[0].content(), "more wind");
    // The thanks are checked after the server's answer, since sending alone does not confirm that
    // the text was taken.
    Answer<lobby::FeedbackReq>(lobby::FeedbackRes());
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"), "提交成功，感谢您的宝贵意见！");
}

}  // namespace
}  // namespace naval
