/*
 * Drives RoomInformation through SetData, its setters, Reset and Hash, and checks the seats, ids,
 * log lines and hashes that come out. The fixture builds an engine on the data folder and captures
 * the log, so a refusal can be recognised by its text as well as by its return value. Rooms are
 * local to their test, but order matters inside a test: refusals, the empty room and the hash
 * cases are judged against the state the step before them left.
 */
#include "battle/common/RoomInformation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "battle/common/StateHasher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The engine on the sample data: robot names come from its role-name table.
class RoomInformationTest : public ::testing::Test {
  protected:
    // With the variable unset, the path is relative, so the tests must then run from the directory
    // that holds data.
    RoomInformationTest() {
        const char* s = std::getenv("NAVAL_SOURCE_DIR");
        engine = std::make_unique<Engine>(
            EngineConfig{(s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".")) / "data"});
    }

    // Level, FightPower and Attribute differ from the values expected of a robot's seat, so a seat
    // that lost its member's data shows up in the comparisons.
    static TeaMemberInfo Member(int32_t id, const char* name, int32_t ship = 0) {
        TeaMemberInfo m;
        m.PlayerId = id;
        m.PlayerName = name;
        m.IsReady = true;
        m.Level = 7;
        m.FightPower = 900;
        m.ShipId = ship;
        m.Attribute = {"1:10", "2:500"};
        m.TeamId = 9;    // not read: a member's team is the list it comes in
        m.Robot = true;  // not read either
        return m;
    }

    // Declared before the engine, so it is constructed first and destroyed last, around the
    // engine's whole life.
    testing::LogCapture log;
    std::unique_ptr<Engine> engine;
};

TEST_F(RoomInformationTest, FillsEmptySeatsWithRobotsInSeatOrder) {
    RoomInformation room;
    ASSERT_TRUE(room.SetData(17, 555, 5, {Member(16, "a", 1001), Member(17, "b")}, {Member(30, "c")}));
    EXPECT_EQ(room.RoomId(), 555u);
    EXPECT_EQ(room.MyPlayerId(), 17);
    // Player 17 is second in list 1, hence index 1; the index counts from 0 over both teams.
    EXPECT_EQ(room.MyIndex(), 1);
    EXPECT_EQ(room.MyTeamId(), 0);
    ASSERT_EQ(room.TeamMemberInfoList1().size(), 5u);
    ASSERT_EQ(room.TeamMemberInfoList2().size(), 5u);
    ASSERT_EQ(room.AllPlayerId().size(), 10u);
    const TeaMemberInfo& first = room.TeamMemberInfoList1()[0];
    EXPECT_EQ(first.PlayerName, "a");
    EXPECT_EQ(first.ShipId, 1001);
    EXPECT_EQ(first.Level, 7);
    EXPECT_EQ(first.Attribute, (std::vector<std::string>{"1:10", "2:500"}));
    EXPECT_FALSE(first.Robot);
    EXPECT_EQ(first.TeamId, 0);
    std::set<uint32_t> ids;
    for (size_t k = 0; k < 10; ++k) {
        // Seats run through team 1 and then team 2: k = 7 is the third seat of team 2, whose Index
        // is still 7.
        const TeaMemberInfo& seat = k < 5 ? room.TeamMemberInfoList1()[k] : room.TeamMemberInfoList2()[k - 5];
        EXPECT_EQ(seat.Index, static_cast<int32_t>(k));
        EXPECT_EQ(seat.TeamId, k < 5 ? 0 : 1);
        EXPECT_EQ(room.AllPlayerId()[k], static_cast<uint32_t>(seat.PlayerId));
        ids.insert(room.AllPlayerId()[k]);
        // Team 1 has two members and team 2 has one, so people sit at 0, 1 and 5, and robots at 2
        // to 4 and 6 to 9.
        const bool robot = k >= 2 && k != 5;
        EXPECT_EQ(seat.Robot, robot) << k;
        EXPECT_EQ(room.IsRobot(seat.PlayerId), robot) << k;
        if (robot) {
            EXPECT_TRUE(seat.IsReady);
            EXPECT_EQ(seat.Level, 0);
            EXPECT_EQ(seat.ShipId, 0);
            EXPECT_EQ(seat.Attribute, (std::vector<std::string>{"", ""}));
            EXPECT_FALSE(seat.PlayerName.empty());
            EXPECT_GE(seat.PlayerId, 0);
        }
    }
    // A set drops duplicates, so ten entries mean that no two seats share an id.
    EXPECT_EQ(ids.size(), 10u);
    // Compares addresses: the lookup points into the room's own list, so the result must not be
    // held across a write that replaces that list.
    EXPECT_EQ(room.GetTeaMemberInfo(30), &room.TeamMemberInfoList2()[0]);
    EXPECT_EQ(room.GetTeaMemberInfo(99), nullptr);
    EXPECT_FALSE(room.IsRobot(99));
    // The line names the members handed in, not the robots added to them.
    EXPECT_TRUE(log.Has(LogType::Log, "set roomId:555,list1:16,17,list2:30"));
}

TEST_F(RoomInformationTest, RobotsDependOnlyOnTheRoomsOwnData) {
    const auto make = [](RoomInformation& r, uint32_t roomId, std::vector<TeaMemberInfo> team2) {
        return r.SetData(16, roomId, 5, {Member(16, "me")}, team2);
    };
    RoomInformation a, b, other;
    ASSERT_TRUE(make(a, 777, {Member(40, "x")}));
    // A client that held another room before derives the same robots.
    ASSERT_TRUE(b.SetData(5, 4242, 3, {Member(5, "p"), Member(6, "q")}, {}));
    ASSERT_TRUE(make(b, 777, {Member(40, "x")}));
    // Compares whole seats, so the robots' names must agree as well as their ids.
    EXPECT_EQ(a.TeamMemberInfoList1(), b.TeamMemberInfoList1());
    EXPECT_EQ(a.TeamMemberInfoList2(), b.TeamMemberInfoList2());
    EXPECT_EQ(a.AllPlayerId(), b.AllPlayerId());
    ASSERT_TRUE(make(other, 778, {Member(40, "x")}));
    // The members' ids are the same in both rooms, so the difference can only come from the
    // robots' ids.
    EXPECT_NE(a.AllPlayerId(), other.AllPlayerId());

    // A member of team 2 that holds the id the first robot of team 1 would draw: the robot
    // draws again instead of taking a real player's id.
    const int32_t firstRobot = a.TeamMemberInfoList1()[1].PlayerId;
    RoomInformation clash;
    // Room id 777 again, so the generator starts from the same seed and its first draw meets the
    // id now held in team 2.
    ASSERT_TRUE(make(clash, 777, {Member(firstRobot, "x")}));
    for (const TeaMemberInfo& seat : clash.TeamMemberInfoList1()) {
        if (seat.Robot) {
            EXPECT_NE(seat.PlayerId, firstRobot);
        }
    }
    EXPECT_EQ(clash.TeamMemberInfoList2()[0].PlayerId, firstRobot);
    EXPECT_FALSE(clash.TeamMemberInfoList2()[0].Robot);
}

TEST_F(RoomInformationTest, RefusesRoomsItCannotSeatAndKeepsTheLastOne) {
    RoomInformation room;
    ASSERT_TRUE(room.SetData(16, 9, 1, {Member(16, "me")}, {Member(17, "you")}));
    // A copy, because AllPlayerId returns a reference: held as one, it would follow the room and
    // the later comparison would prove nothing.
    const std::vector<uint32_t> before = room.AllPlayerId();
    struct Case {
        const char* what;
        int32_t number;
        std::vector<TeaMemberInfo> list1, list2;
    };
    // The duplicate cases use five seats, so the team size and list lengths are acceptable and
    // only the repeated id can cause the refusal.
    const Case cases[] = {
        {"team 1 longer than a team", 1, {Member(1, "a"), Member(2, "b")}, {}},
        {"team 2 longer than a team", 2, {}, {Member(1, "a"), Member(2, "b"), Member(3, "c")}},
        {"six seats a team", 6, {}, {}},
        {"negative team size", -1, {}, {}},
        {"one id twice in a team", 5, {Member(1, "a"), Member(1, "b")}, {}},
        {"one id in both teams", 5, {Member(1, "a")}, {Member(1, "b")}},
    };
    for (const Case& c : cases) {
        // Player 3 and room 1000 differ from the kept 16 and 9, so a refusal that had already
        // written part of the room would be noticed.
        EXPECT_FALSE(room.SetData(3, 1000, c.number, c.list1, c.list2)) << c.what;
        EXPECT_EQ(room.RoomId(), 9u) << c.what;
        EXPECT_EQ(room.MyPlayerId(), 16) << c.what;
        EXPECT_EQ(room.AllPlayerId(), before) << c.what;
    }
    EXPECT_TRUE(log.Has(LogType::Error, "player 1 has two seats; refused"));
    EXPECT_TRUE(log.Has(LogType::Error, "team 1 lists 2 members for 1 seats; refused"));
}

TEST_F(RoomInformationTest, EmptyRoomsKeepTheSeatOfTheLastAndResetForgetsEverything) {
    RoomInformation room;
    ASSERT_TRUE(room.SetData(17, 9, 1, {Member(16, "me")}, {Member(17, "you")}));
    EXPECT_EQ(room.MyIndex(), 1);
    EXPECT_EQ(room.MyTeamId(), 1);
    // No seat matches player 17 here, so index and team stay as the last room set them; an index
    // of 1 therefore does not prove that AllPlayerId has such an entry.
    ASSERT_TRUE(room.SetData(17, 10, 0, {}, {}));
    EXPECT_TRUE(room.AllPlayerId().empty());
    EXPECT_EQ(room.MyIndex(), 1);
    EXPECT_EQ(room.MyTeamId(), 1);
    // Lists set directly (a replay): an id in both teams is found in team 1.
    TeaMemberInfo one = Member(8, "red");
    TeaMemberInfo two = Member(8, "blue");
    room.SetTeamMemberInfoList1({one});
    room.SetTeamMemberInfoList2({two});
    EXPECT_EQ(room.GetTeaMemberInfo(8)->PlayerName, "red");
    room.Reset();
    EXPECT_EQ(room.RoomId(), 0u);
    EXPECT_EQ(room.MyPlayerId(), 0);
    EXPECT_EQ(room.MyIndex(), 0);
    EXPECT_TRUE(room.TeamMemberInfoList1().empty());
    EXPECT_EQ(room.GetTeaMemberInfo(8), nullptr);
}

// The hash is kept between writes: after each kind of write it is the one a copy (which keeps
// nothing) gives, and the write shows in it.
TEST_F(RoomInformationTest, TheKeptHashFollowsEveryWrite) {
    // A new hasher starts at the same place each time, which the kept terms require besides an
    // unchanged mark; a second call without a write can thus reuse them.
    const auto hash = [](const RoomInformation& r) {
        StateHasher h;
        r.Hash(h);
        return h.Value();
    };
    struct Case {
        const char* what;
        // Returns void because ASSERT_TRUE, used in the first case, leaves its function with a
        // plain return.
        std::function<void(RoomInformation&)> write;
    };
    // The cases run in this order on one room, and each must change something that is hashed:
    // setting the id to 555 again, for instance, would fail the last check.
    const std::vector<Case> cases = {
        {"room data",
         [](RoomInformation& r) {
             ASSERT_TRUE(r.SetData(17, 555, 1, {Member(16, "a")}, {Member(17, "b")}));
         }},
        {"room id", [](RoomInformation& r) { r.SetRoomId(556); }},
        {"seat order",
         [](RoomInformation& r) {
             r.SetAllPlayerId({17, 16});
         }},
        {"team 1", [](RoomInformation& r) { r.SetTeamMemberInfoList1({Member(40, "x")}); }},
        {"team 2", [](RoomInformation& r) { r.SetTeamMemberInfoList2({Member(41, "y")}); }},
        {"reset", [](RoomInformation& r) { r.Reset(); }},
    };
    RoomInformation room;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = hash(room);
        // The first call has kept its terms, so this one checks that reading them back gives the
        // same hash as the walk.
        ASSERT_EQ(before, hash(room));
        c.write(room);
        const uint64_t after = hash(room);
        // Copying a KeptRun leaves it invalid, so the temporary walks its values afresh. A write
        // that failed to move the mark would leave the room on its old terms, and both checks
        // would fail.
        EXPECT_EQ(after, hash(RoomInformation(room)));
        EXPECT_NE(after, before);
    }
}

}  // namespace
}  // namespace naval
