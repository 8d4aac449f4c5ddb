// The request and response commands inside the started game, over a fake
// transport: every request signal sends its record and turns the reply into
// its response signal or, with an error text, into the error signal; then the
// commands of the login road, the match push, the tavern and the rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows/LoadingWindowView.h"
#include "app/windows/UIManager.h"
#include "foundation/Constant.h"
#include "lobby/commands/LobbyCommandsTestSupport.h"
#include "lobby/commands/LobbySignals.h"
#include "lobby/commands/LoginCommands.h"
#include "lobby/commands/MatchCommands.h"
#include "lobby/net/CommandBuilder.h"

namespace naval {
namespace {

using testing::ReplyFrame;

// Drives the commands of a started game from outside: a test dispatches a request signal, looks at
// what reached the fake transport, and delivers a reply or a push by hand. Frame() after a
// delivery lets the game process it before anything is checked.
class LobbyCommandsTest : public testing::LobbyAppFixture {
  protected:
    // Connecting logs in by itself. That request is awaited and then cleared, so the sent list a
    // test inspects starts with the test's own requests.
    void Connect() {
        StartGame();
        net->Connect();
        ASSERT_TRUE(FramesUntil([&] { return transport && !transport->sent.empty(); }));
        transport->sent.clear();  // the login of the connect
    }
    // Answers the last request sent.
    void Reply(const google::protobuf::Message& res, const std::string& error = {}) {
        // The reply is matched by the request id of the last record sent. If a command has sent a
        // follow-up in the meantime, that follow-up is what gets answered.
        ASSERT_FALSE(transport->sent.empty());
        transport->Deliver(ReplyFrame(0, transport->sent.back().requestId, res.SerializeAsString(), error));
        Frame();
    }
    // A push differs from a reply in its frame: it carries its own message id, such as 322 for a
    // match, where Reply puts 0.
    void Push(std::int32_t id, const google::protobuf::Message& push) {
        transport->Deliver(ReplyFrame(id, 7, push.SerializeAsString()));
        Frame();
    }
    std::vector<std::int32_t> SentIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& s : transport->sent) ids.push_back(s.messageId);
        return ids;
    }
    // Stores an error as "id text", for example "200 busy" for a refused login, where the id is
    // that of the request. Call it once per test, since a second listener would record each error
    // twice.
    void ListenErrors() {
        Root().GetInstance<LobbyErrorSignal>()->AddListener(
            [this](const std::int32_t& id, const std::string& text) {
                errors.push_back(std::to_string(id) + " " + text);
            });
    }

  public:
    // Sends `req` through ReqS and answers it; what ResS and the error signal saw.
    template <class ReqS, class ResS, class Req, class Res>
    void RoundTrip(const Req& req, const Res& res, const std::string& error) {
        // Collects the responses seen during this one exchange; a list, not a flag, so that a
        // response dispatched twice fails the comparison.
        std::vector<std::string> got;
        const ListenerId id = Root().GetInstance<ResS>()->AddListener([&got](const IResponseBase& r) {
            // The type name is part of the record because empty messages print alike: FeedbackRes
            // and ExitMatchRes both have no text here. A response without a message gives "",
            // which cannot equal an expected entry, as those contain "|".
            got.push_back(r.message() ? r.message()->ShortDebugString() + "|" + r.message()->GetTypeName()
                                      : "");
        });
        errors.clear();
        // Earlier rows may have caused follow-up requests; clearing them makes index 0 the request
        // under test.
        transport->sent.clear();
        Dispatch<ReqS>(IRequestBase(req));
        ASSERT_FALSE(transport->sent.empty()) << req.GetTypeName() << " not sent";
        EXPECT_EQ(transport->sent[0].messageId, CommandBuilder::MessageId(req));
        EXPECT_EQ(transport->sent[0].body, req.SerializeAsString());
        transport->Deliver(ReplyFrame(0, transport->sent[0].requestId, res.SerializeAsString(), error));
        Frame();
        // The listener refers to the local `got`, which ends with this call, while the signal
        // lives on.
        Root().GetInstance<ResS>()->RemoveListener(id);
        // Success must give exactly one response and no error; a refusal must give no response and
        // exactly one error with the request's message id.
        if (error.empty()) {
            EXPECT_EQ(got, std::vector<std::string>{res.ShortDebugString() + "|" + res.GetTypeName()});
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_TRUE(got.empty()) << req.GetTypeName();
            EXPECT_EQ(errors,
                      std::vector<std::string>{std::to_string(CommandBuilder::MessageId(req)) + " " + error});
        }
    }

  protected:
    std::vector<std::string> errors;
};

// `novice` is 1 for a role that has played the tutorial and 0 for one that is still sent there.
lobby::RoleInfo MakeRole(int id, int coin, int novice) {
    lobby::RoleInfo r;
    r.set_serverid("s1");
    r.set_roleid(id);
    r.set_rolename("Anne");
    r.set_coin(coin);
    r.set_novice(novice);
    return r;
}

// Hides the four types of an exchange behind one function type, so that different requests fit in
// one list and run in one loop.
struct RoundTripRow {
    const char* name;
    std::function<void(LobbyCommandsTest&, const std::string& error)> run;
};

// The signal types are named by the caller, while the record types are deduced from the arguments.
// The lambda holds copies of both records, so the row stays usable after RoundTrips has returned
// and its locals are gone.
template <class ReqS, class ResS, class Req, class Res>
RoundTripRow Row(const char* name, Req req, Res res) {
    return {name, [req, res](LobbyCommandsTest& t, const std::string& error) {
                t.RoundTrip<ReqS, ResS>(req, res, error);
            }};
}

// One row per request signal that has a paired reply. Fields are filled so that a lost or swapped
// record shows up in the comparison, and replies that carry a role or a coin total hold non-zero
// coins, which the refusal test relies on.
std::vector<RoundTripRow> RoundTrips() {
    using namespace lobby;
    LoginReq login;
    login.set_deviceid("dev");
    LoginRes loginRes;
    loginRes.set_accountid(9);
    // With a role in the list, the login command has one to select, so this row also sends a
    // select request; the next row clears it.
    auto* known = loginRes.add_allroles();
    known->set_serverid("s1");
    known->set_roleid(5001);
    CreateRoleReq create;
    create.set_rolename("Anne");
    CreateRoleRes created;
    *created.mutable_roleinfores() = MakeRole(5001, 10, 1);
    SelectRoleReq select;
    select.set_roleid(5001);
    SelectRoleRes selected;
    *selected.mutable_roleinfores() = MakeRole(5001, 10, 1);
    JoinChatReq join;
    join.set_roomname("WorldChannel");
    JoinChatRes joined;
    joined.set_roomname("WorldChannel");
    joined.set_usercount(2);
    LeaveChatReq leave;
    leave.set_roomname("WorldChannel");
    LeaveChatRes left;
    left.set_roomname("WorldChannel");
    SendChatReq say;
    say.set_roomname("WorldChannel");
    say.set_content("ahoy");
    SystemStatementRes notice;
    notice.set_content("hello");
    FeedbackReq feedback;
    feedback.set_content("fine");
    QiuckMatchReq match;
    match.set_roomtype(1);
    match.set_shipid(2);
    QiuckMatchRes matchRes;
    matchRes.set_teamnum(1);
    BuildUpgradeReq build;
    build.set_buildid(2);
    BuildUpgradeRes built;
    built.set_buildid(2);
    *built.mutable_roleinfores() = MakeRole(5001, 40, 1);
    CrewRefreshRes refreshed;
    refreshed.set_coin(70);
    CrewAddReq hire;
    hire.set_index(3);
    CrewAddRes hired;
    hired.set_coin(120);
    CrewRemoveReq dismiss;
    dismiss.set_crewid(301);
    CrewRemoveRes dismissed;
    dismissed.set_coin(130);
    CrewUpdateReq post;
    post.set_crewid(-1);
    post.set_index(1);
    SetNoviceStatusReq novice;
    novice.set_novicestatus(1);
    return {
        Row<LoginRequestSignal, LoginResponseSignal>("login", login, loginRes),
        Row<CreateRoleRequestSignal, CreateRoleResponseSignal>("create", create, created),
        Row<SelectRoleRequestSignal, SelectRoleResponseSignal>("select", select, selected),
        Row<JoinChatRequestSignal, JoinChatResponseSignal>("join", join, joined),
        Row<LeaveChatRequestSignal, LeaveChatResponseSignal>("leave", leave, left),
        Row<SendChatRequestSignal, SendChatResponseSignal>("send", say, SendChatRes()),
        Row<SystemStatementRequestSignal, SystemStatementResponseSignal>("notice", SystemStatementReq(),
                                                                         notice),
        Row<FeedbackRequestSignal, FeedbackResponseSignal>("feedback", feedback, FeedbackRes()),
        Row<QiuckMatchRequestSignal, QiuckMatchResponseSignal>("match", match, matchRes),
        Row<ExitMatchRequestSignal, ExitMatchResponseSignal>("exit", ExitMatchReq(), ExitMatchRes()),
        Row<BuildUpgradeRequestSignal, BuildUpgradeResponseSignal>("build", build, built),
        Row<CrewDataRequestSignal, CrewDataResponseSignal>("crew data", CrewDataReq(), CrewDataRes()),
        Row<CrewRefreshRequestSignal, CrewRefreshResponseSignal>("refresh", CrewRefreshReq(), refreshed),
        Row<CrewAddRequestSignal, CrewAddResponseSignal>("hire", hire, hired),
        Row<CrewRemoveRequestSignal, CrewRemoveResponseSignal>("dismiss", dismiss, dismissed),
        Row<CrewUpdateRequestSignal, CrewUpdateResponseSignal>("line-up", post, CrewUpdateRes()),
        Row<SetNoviceStatusRequestSignal, SetNoviceStatusResponseSignal>("novice", novice,
                                                                         SetNoviceStatusRes()),
    };
}

// The rows share one connection and one game, so state left by an earlier row is present in the
// later ones.
TEST_F(LobbyCommandsTest, EveryRequestSignalSendsItsRecordAndItsReplyBecomesItsResponseSignal) {
    Connect();
    ListenErrors();
    for (const RoundTripRow& row : RoundTrips()) {
        // The checks sit in the shared RoundTrip, so without the trace a failure would not say
        // which row it belongs to.
        SCOPED_TRACE(row.name);
        row.run(*this, "");
    }
}

// The sound form: a window waiting for an answer learns of the refusal.
TEST_F(LobbyCommandsTest, AnErrorReplyBecomesTheErrorSignalAndNotTheResponse) {
    Connect();
    ListenErrors();
    // A refused reply still carries its full record, with coin totals such as 40, 70 and 120. A
    // command that took one despite the error would leave a non-zero coin behind.
    for (const RoundTripRow& row : RoundTrips()) {
        SCOPED_TRACE(row.name);
        row.run(*this, "not allowed");
    }
    EXPECT_EQ(Role().info.coin(), 0);  // no tavern or upgrade reply was taken
}

TEST_F(LobbyCommandsTest, ARoleIsSelectedFirstOrCreatedThenSelected) {
    Connect();
    lobby::LoginRes three;
    three.set_accountid(9);
    // Every role gets its own server id, 11 with "s11" and so on, so the checks below can tell
    // that role and server come from the same first entry.
    for (int id : {11, 12, 13}) {
        auto* r = three.add_allroles();
        r->set_serverid("s" + std::to_string(id));
        r->set_roleid(id);
    }
    Dispatch<LoginRequestSignal>(IRequestBase(lobby::LoginReq()));
    Reply(three);
    EXPECT_EQ(Role().accountId, 9);
    // 200 is the login and 404 the selection that its reply sets off without a further signal from
    // the test.
    ASSERT_EQ(SentIds(), (std::vector<std::int32_t>{200, 404}));
    lobby::SelectRoleReq select;
    ASSERT_TRUE(select.ParseFromString(transport->sent.back().body));
    EXPECT_EQ(select.roleid(), 11);
    EXPECT_EQ(select.serverid(), "s11");

    transport->sent.clear();
    Dispatch<LoginRequestSignal>(IRequestBase(lobby::LoginReq()));
    // An account without roles takes the other branch: 400, a create request, follows the login
    // instead of 404.
    Reply(lobby::LoginRes());
    ASSERT_EQ(SentIds(), (std::vector<std::int32_t>{200, 400}));
    lobby::CreateRoleReq create;
    ASSERT_TRUE(create.ParseFromString(transport->sent.back().body));
    EXPECT_FALSE(create.rolename().empty());
    lobby::CreateRoleRes created;
    *created.mutable_roleinfores() = MakeRole(77, 5, 1);
    Reply(created);
    // ParseFromString clears the message first, so 77 comes from this request and not from the
    // earlier parse.
    ASSERT_TRUE(select.ParseFromString(transport->sent.back().body));
    EXPECT_EQ(select.roleid(), 77);
    EXPECT_FALSE(Role().HasRole());  // the create reply's record is not stored

    // A create reply without a record stops the road.
    transport->sent.clear();
    Dispatch<CreateRoleRequestSignal>(IRequestBase(create));
    Reply(lobby::CreateRoleRes());
    EXPECT_EQ(SentIds(), std::vector<std::int32_t>{400});
    EXPECT_TRUE(log_.Has(LogType::Log, "创建角色后获取角色数据失败"));
}

// The listeners write to one shared list, so the comparison checks their order as well as their
// calls: coin, then role, then tavern.
TEST_F(LobbyCommandsTest, SelectedRoleIsStoredAnnouncedAndJoinsWorldChat) {
    Connect();
    std::vector<std::string> seen;
    Root().GetInstance<ChangeCoinSignal>()->AddListener(
        [&](const int& c) { seen.push_back("coin " + std::to_string(c)); });
    Root().GetInstance<ChangeRoleInfoSignal>()->AddListener(
        [&](const lobby::RoleInfo& r) { seen.push_back("role " + r.rolename()); });
    Root().GetInstance<DrunkeryInitSignal>()->AddListener([&] { seen.push_back("tavern"); });
    Root().GetInstance<LoadSceneSignal>()->AddListener(
        [&](const std::string& s, const bool&, const FInt&) { seen.push_back("load " + s); });

    lobby::SelectRoleRes veteran;
    *veteran.mutable_roleinfores() = MakeRole(5001, 300, 1);
    Dispatch<SelectRoleRequestSignal>(IRequestBase(lobby::SelectRoleReq()));
    Reply(veteran);
    EXPECT_EQ(Role().info.roleid(), 5001);
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 300", "role Anne", "tavern"}));
    // The login window closes after the reply, once there is a role to go on with.
    EXPECT_EQ(screens.events, std::vector<std::string>{"close login"});
    // 500 is the join of world chat, sent by the select reply's command.
    EXPECT_EQ(SentIds(), (std::vector<std::int32_t>{404, 500}));

    // A role that has not played the tutorial goes there; the chat join is still sent first.
    seen.clear();
    transport->sent.clear();
    // Novice status 0 replaces the tavern signal by a load of the tutorial scene; coin and role
    // are announced as before.
    lobby::SelectRoleRes novice;
    *novice.mutable_roleinfores() = MakeRole(5002, 0, 0);
    Dispatch<SelectRoleRequestSignal>(IRequestBase(lobby::SelectRoleReq()));
    Reply(novice);
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 0", "role Anne", "load NoviceGuide"}));
    EXPECT_EQ(SentIds(), (std::vector<std::int32_t>{404, 500}));
}

// Follows one good push through its effects: the room is filled, world chat is left, and the scene
// load starts.
TEST_F(LobbyCommandsTest, TheMatchPushStoresTheRoomLeavesChatAndLoadsTheBattleScene) {
    Connect();
    Role().info = MakeRole(5001, 0, 1);
    Role().inWorldChat = true;
    std::vector<std::string> loads;
    Root().GetInstance<LoadSceneSignal>()->AddListener(
        [&](const std::string& s, const bool& behind, const FInt&) {
            loads.push_back(s + (behind ? " behind" : ""));
        });
    int roomUpdates = 0;
    Root().GetInstance<UpdateRoomInfoSignal>()->AddListener([&] { ++roomUpdates; });

    lobby::MatchWaitConfirmRes push;
    // Above 2,147,483,647, the largest signed 32-bit value, so a signed conversion on the way to
    // the room or the log would show.
    push.set_roomid(4'000'000'000u);
    // The number of seats in a team, not of members present. Team one fills its three seats with
    // people, while team two has one member and gets two robots.
    push.set_teamnumber(3);
    for (int id : {5001, 91, 92}) push.add_teamemberinfolist1()->set_roleid(id);
    push.add_teamemberinfolist2()->set_roleid(80);
    // The selected level decides the scene: 3 leads to "GameScene3" at the end.
    Constant::SeleWarLeveID = 3;
    Push(322, push);
    EXPECT_EQ(Room().RoomId(), 4'000'000'000u);
    EXPECT_EQ(Room().MyPlayerId(), 5001);
    // Three seats a team: the members in their lists, then robots.
    ASSERT_EQ(Room().TeamMemberInfoList1().size(), 3u);
    ASSERT_EQ(Room().TeamMemberInfoList2().size(), 3u);
    // Robots count as players here: three seats in each of two teams make six ids.
    EXPECT_EQ(Room().AllPlayerId().size(), 6u);
    EXPECT_EQ(Room().TeamMemberInfoList1()[1].PlayerId, 91);
    EXPECT_EQ(Room().TeamMemberInfoList2()[0].PlayerId, 80);
    EXPECT_FALSE(Room().IsRobot(80));
    EXPECT_TRUE(Room().TeamMemberInfoList2()[2].Robot);
    // The index is the place of role 5001 in its team's list, counted from 0.
    EXPECT_EQ(Room().MyIndex(), 0);
    EXPECT_EQ(roomUpdates, 1);
    // 504 is the request to leave chat. The flag checked next is already false although no reply
    // has been delivered, so the command clears it when it sends.
    EXPECT_EQ(SentIds(), std::vector<std::int32_t>{504});
    EXPECT_FALSE(Role().inWorldChat);
    EXPECT_TRUE(log_.Has(LogType::Log, "match success:4000000000,5001,91,92;\t80"));
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0], "GameScene3 behind");
}

// Covers pushes that must change nothing, then a burst of valid ones in which the first wins.
TEST_F(LobbyCommandsTest, MatchPushesThatSayNothingOrComeDuringALoadAreIgnored) {
    Connect();
    Role().info = MakeRole(5001, 0, 1);
    Role().inWorldChat = true;
    int loads = 0;
    Root().GetInstance<LoadSceneSignal>()->AddListener(
        [&](const std::string&, const bool&, const FInt&) { ++loads; });
    // Each of these two pushes lacks one half: the first has a member but room 0, the second has
    // room 9 but no member. Either gap is enough to ignore the push, and the warnings below show
    // which one it was.
    lobby::MatchWaitConfirmRes noRoom;
    noRoom.add_teamemberinfolist1()->set_roleid(5001);
    lobby::MatchWaitConfirmRes nobody;
    nobody.set_roomid(9);
    for (const auto* p : {&noRoom, &nobody}) Push(322, *p);
    transport->Deliver(ReplyFrame(322, 7, ""));  // an empty body
    Frame();
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(transport->sent.empty()) << "chat is not left";
    EXPECT_TRUE(Role().inWorldChat);
    EXPECT_TRUE(log_.Has(LogType::Warning, "Match push without a room or members (room 0, 1 members)"));
    EXPECT_TRUE(log_.Has(LogType::Warning, "Match push without a room or members (room 9, 0 members)"));

    // A burst of good pushes loads one battle.
    lobby::MatchWaitConfirmRes push;
    push.set_roomid(12);
    push.set_teamnumber(1);
    push.add_teamemberinfolist1()->set_roleid(5001);
    // All three are delivered before a single Frame(), so the second and third are handled while
    // the load begun by the first is under way. Calling Push three times would put a frame between
    // them and miss that case.
    for (int i = 0; i < 3; ++i) transport->Deliver(ReplyFrame(322, 7, push.SerializeAsString()));
    Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(UIManager::Instance()->IsOpen<LoadingWindowView>());
    EXPECT_TRUE(log_.Has(LogType::Warning, "Match push for room 12 while a battle is loading; ignored"));

    // An online check without text says nothing.
    lobby::CheckOnlineRes silent;
    Push(80, silent);
    EXPECT_TRUE(log_.Has(LogType::Warning, "Online check push without text; ignored"));
}

// A connection lost in the harbour opens the lost-connection box; without a box to
// open, the client connects again after its back-off and logs in.
TEST_F(LobbyCommandsTest, AConnectionLostInTheHarbourIsRetried) {
    Connect();
    // The retry count is static and outlives a test, so it is reset here to make the first wait 1
    // s, and again at the end for the tests that follow.
    ConnectServerResponseCommand::ResetRetries();
    // Kept as a base, because the connect at the start has already made a transport; the checks
    // count from here.
    const int first = transportsMade;
    events.DispatchConnect(false);
    Frames(3);
    EXPECT_EQ(screens.events, std::vector<std::string>{"net loss box"});
    // As many frames as the wait for the timed retry gets further down, so a timer started by
    // mistake would have fired within them.
    Frames(120);
    EXPECT_EQ(transportsMade, first) << "the box's retry button connects, not a timer";

    // From here the fake screens report that there is no box, which leaves the retry to the
    // client.
    screens.netLossBox = false;
    events.DispatchConnect(false);
    Frames(3);
    // Three frames are too few for the 1 s wait, so a new transport at this point would mean that
    // the back-off was skipped.
    EXPECT_EQ(transportsMade, first);
    ASSERT_TRUE(FramesUntil([&] { return transportsMade == first + 1; }, 120)) << "a new connect after 1 s";
    ASSERT_TRUE(FramesUntil([&] { return !transport->sent.empty(); }));
    EXPECT_EQ(SentIds(), std::vector<std::int32_t>{200}) << "and a new login";
    ConnectServerResponseCommand::ResetRetries();
}

// The refusal must come before any side effect: a client that left chat or loaded the scene first
// would be stranded without a room.
TEST_F(LobbyCommandsTest, AMatchPushTheRoomCannotSeatEntersNoBattle) {
    Connect();
    Role().info = MakeRole(5001, 0, 1);
    Role().inWorldChat = true;
    int loads = 0;
    Root().GetInstance<LoadSceneSignal>()->AddListener(
        [&](const std::string&, const bool&, const FInt&) { ++loads; });
    lobby::MatchWaitConfirmRes push;
    push.set_roomid(77);
    // One seat a team, while the list below names two members.
    push.set_teamnumber(1);
    for (int id : {5001, 91}) push.add_teamemberinfolist1()->set_roleid(id);
    Push(322, push);
    // Room id 0 shows that the refused push did not leave a half-filled room behind.
    EXPECT_EQ(Room().RoomId(), 0u);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(Role().inWorldChat);
    EXPECT_TRUE(log_.Has(LogType::Error, "team 1 lists 2 members for 1 seats; refused"));
}

// Levels 1 and 2 share a scene and 3 has its own; 0 and 4 stand for values outside that range,
// which get the plain "GameScene".
TEST(BattleSceneOfWarLevel, ChoosesBySelectedLevel) {
    const std::vector<std::pair<int, std::string>> cases = {
        {3, "GameScene3"}, {1, "GameScene2"}, {2, "GameScene2"}, {0, "GameScene"}, {4, "GameScene"}};
    for (const auto& [level, scene] : cases) EXPECT_EQ(BattleSceneOfWarLevel(level), scene) << level;
}

TEST_F(LobbyCommandsTest, PaidTavernRepliesSetTheCoinBeforeAnnouncingIt) {
    Connect();
    // The old total differs from both replies. If the signal went out before the write, the
    // listener would read 999 where it was told 120.
    Role().info = MakeRole(5001, 999, 1);
    std::vector<int> coins;
    Root().GetInstance<ChangeCoinSignal>()->AddListener([&](const int& c) {
        EXPECT_EQ(Role().info.coin(), c);
        coins.push_back(c);
    });
    lobby::CrewAddRes hired;
    hired.set_coin(120);
    Dispatch<CrewAddRequestSignal>(IRequestBase(lobby::CrewAddReq()));
    Reply(hired);
    lobby::CrewRemoveRes dismissed;
    dismissed.set_coin(150);
    Dispatch<CrewRemoveRequestSignal>(IRequestBase(lobby::CrewRemoveReq()));
    Reply(dismissed);
    Dispatch<CrewUpdateRequestSignal>(IRequestBase(lobby::CrewUpdateReq()));
    Reply(lobby::CrewUpdateRes());  // a line-up change costs nothing
    // Three replies but two entries: the line-up reply must not announce a coin.
    EXPECT_EQ(coins, (std::vector<int>{120, 150}));
    EXPECT_EQ(Role().info.coin(), 150);
    // The reply has no attribute totals, so both places around the comma are empty.
    EXPECT_TRUE(
        log_.Has(LogType::Log, "CrewUpdateResponseCommand  Groups.Count [0],CrewUpdateRes.TotalAttr:,"));
}

// Three moments are checked: after sending, after a refusal and after an accepted reply. Just the
// last may show the notice.
TEST_F(LobbyCommandsTest, FeedbackIsThankedOnlyOnceTheServerHasIt) {
    Connect();
    lobby::FeedbackReq feedback;
    feedback.set_content("more ships");
    Dispatch<FeedbackRequestSignal>(IRequestBase(feedback));
    EXPECT_TRUE(screens.events.empty());
    Reply(lobby::FeedbackRes(), "busy");
    EXPECT_TRUE(screens.events.empty());
    Dispatch<FeedbackRequestSignal>(IRequestBase(feedback));
    Reply(lobby::FeedbackRes());
    EXPECT_EQ(screens.events,
              std::vector<std::string>{std::string("message ") + FeedbackResponseCommand::kSubmitted});
}

// No reply is delivered between the two calls, so the second is refused because the request was
// sent, not because the server confirmed it. The message id comes from the builder, so the test
// does not depend on its number.
TEST_F(LobbyCommandsTest, TheTutorialDoneRequestIsSentOnce) {
    Connect();
    Role().info = MakeRole(5001, 0, 0);
    EXPECT_TRUE(SendNoviceDone());
    EXPECT_FALSE(SendNoviceDone());
    EXPECT_EQ(SentIds(), std::vector<std::int32_t>{CommandBuilder::MessageId(lobby::SetNoviceStatusReq())});
}

TEST_F(LobbyCommandsTest, NoticeAndChatPushesReachTheirWindows) {
    Connect();
    lobby::SystemStatementRes first, second;
    first.set_content("one");
    second.set_content("two");
    // Two notices in a row show that a later one replaces the stored text instead of being added
    // to it.
    for (const auto* n : {&first, &second}) {
        Dispatch<SystemStatementRequestSignal>(IRequestBase(lobby::SystemStatementReq()));
        Reply(*n);
    }
    EXPECT_TRUE(SystemStatementResponseCommand::isGotSystemStatement);
    EXPECT_EQ(Role().SystemStatement, "two");

    std::vector<std::string> lines;
    Root().GetInstance<AddChatContentSignal>()->AddListener([&](const IResponseBase& r) {
        // As gives null when the response holds another record type; the "?" then makes the
        // comparison fail instead of crashing the test.
        const auto* chat = r.As<lobby::ReceiveChatRes>();
        lines.push_back(chat ? chat->rolename() + ":" + chat->content() : "?");
    });
    lobby::ReceiveChatRes chat;
    chat.set_rolename("Bo");
    // Markup in a chat line has to reach the listener unchanged, so display code must not expect
    // it to be stripped here.
    chat.set_content("<b>hi</b>");
    Push(506, chat);
    EXPECT_EQ(lines, std::vector<std::string>{"Bo:<b>hi</b>"});
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// The delay doubles from 1 s; the sixth would be 32 and is cut to 30, where it stays. The resets
// around the checks keep the static count from leaking in from other tests or out to them.
TEST(ConnectRetry, BacksOffFromOneSecondToThirty) {
    ConnectServerResponseCommand::ResetRetries();
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) delays.push_back(ConnectServerResponseCommand::NextRetryDelay());
    EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 30, 30, 30}));
    ConnectServerResponseCommand::ResetRetries();
    EXPECT_EQ(ConnectServerResponseCommand::NextRetryDelay(), 1.0f);
    ConnectServerResponseCommand::ResetRetries();
}

}  // namespace
}  // namespace naval
