/*
 * Exercises the bus through its public templates, with listeners that append short texts to a
 * shared list so that both who ran and in which order can be compared. Beyond plain delivery it
 * covers signature mismatches, release, owners that are destroyed before or during a broadcast,
 * and registration from inside a listener. The bus is process-wide, so the fixture releases it
 * after each test.
 */
#include "foundation/OccupyMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace naval::OccupyPoint {
namespace {

struct Role {
    int id;
};

class OccupyMessageTest : public ::testing::Test {
  protected:
    // The listeners capture the fixture by reference, so none may stay registered once it is gone.
    void TearDown() override { OccupyMessage::Release(); }
    std::vector<std::string> calls;
};

TEST_F(OccupyMessageTest, ListenersRunInRegistrationOrder) {
    Role dead{1}, killer{2};
    OccupyMessage::AddListener<Role*, Role*>(Event::Manager::OneRoleDie, [&](Role* d, Role* k) {
        calls.push_back("a" + std::to_string(d->id + k->id));
    });
    OccupyMessage::AddListener<Role*, Role*>(
        Event::Manager::OneRoleDie, [&](Role* d, Role*) { calls.push_back("b" + std::to_string(d->id)); });
    OccupyMessage::Broadcast(Event::Manager::OneRoleDie, &dead, &killer);
    // "a3" is the sum of both ids, 1 + 2, which shows that both arguments arrive; "b1" holds the
    // first id only.
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b1"}));
}

TEST_F(OccupyMessageTest, SignatureMismatchesAreIgnoredAndANewSignatureReplaces) {
    OccupyMessage::AddListener<int>(Event::Manager::OpenBattleFinish, [&](int) { calls.push_back("int"); });
    // The argument type is deduced as bool, which does not match int; there is no conversion
    // between signatures.
    OccupyMessage::Broadcast(Event::Manager::OpenBattleFinish, true);  // flag: nobody
    OccupyMessage::Broadcast(Event::Manager::OpenBattleFinish, 1, 2);  // two arguments: nobody
    OccupyMessage::Broadcast("NoSuchKey", 3000);                       // unknown key: nothing
    EXPECT_TRUE(calls.empty());
    OccupyMessage::AddListener<bool>(Event::Manager::OpenBattleFinish,
                                     [&](bool) { calls.push_back("flag"); });
    // Now int is the mismatch, since the bool listener has taken over the key.
    OccupyMessage::Broadcast(Event::Manager::OpenBattleFinish, 3000);
    OccupyMessage::Broadcast(Event::Manager::OpenBattleFinish, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"flag"}));
    EXPECT_EQ(OccupyMessage::ListenerCount(Event::Manager::OpenBattleFinish), 1u);
}

TEST_F(OccupyMessageTest, ReleaseForgetsEverythingAndRegistrationWorksAgain) {
    OccupyMessage::AddListener<int>("k", [&](int) { calls.push_back("old"); });
    OccupyMessage::Release();
    OccupyMessage::Broadcast("k", 1);
    EXPECT_TRUE(calls.empty());
    OccupyMessage::AddListener<int>("k", [&](int) { calls.push_back("new"); });
    OccupyMessage::Broadcast("k", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

// A tower that listens for deaths and is destroyed before the next one.
struct Tower {
    // The listener captures this, so it must not run after the tower is gone; passing the life
    // member guarantees that.
    explicit Tower(std::vector<std::string>* out, std::string name) : out(out), name(std::move(name)) {
        OccupyMessage::AddListener<Role*, Role*>(
            Event::Manager::OneRoleDie, [this](Role*, Role*) { this->out->push_back(this->name); }, &life);
    }
    std::vector<std::string>* out;
    std::string name;
    // Declared last and so destroyed first: the listener is dropped while name and out still
    // exist.
    ListenerLife life;
};

TEST_F(OccupyMessageTest, ListenerOfADestroyedOwnerIsNeverCalled) {
    Role r{1};
    auto t1 = std::make_unique<Tower>(&calls, "t1");
    auto t2 = std::make_unique<Tower>(&calls, "t2");
    t1.reset();
    OccupyMessage::Broadcast(Event::Manager::OneRoleDie, &r, &r);
    EXPECT_EQ(calls, (std::vector<std::string>{"t2"}));

    // An owner destroyed by an earlier listener of the same broadcast stays silent too.
    calls.clear();
    auto killer = std::make_unique<ListenerLife>();
    auto t3 = std::make_unique<Tower>(&calls, "t3");
    // Drops the registrations of t2 and the first t3, so that the killer becomes the first
    // listener in the list.
    OccupyMessage::Release();
    OccupyMessage::AddListener<Role*, Role*>(
        Event::Manager::OneRoleDie,
        [&](Role*, Role*) {
            // Marks the tower's entry dead while the broadcast is at index 0; index 1 is then
            // skipped.
            t3.reset();
            calls.push_back("killer");
        },
        killer.get());
    // The new tower registers before the old one is destroyed. Their lives have different ids, so
    // ending the old one leaves the new registration in place.
    t3 = std::make_unique<Tower>(&calls, "t3");
    OccupyMessage::Broadcast(Event::Manager::OneRoleDie, &r, &r);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

TEST_F(OccupyMessageTest, ListenerAddedDuringABroadcastWaitsForTheNextOne) {
    OccupyMessage::AddListener<int>("k", [&](int) {
        calls.push_back("first");
        // Each run of the first listener adds another "later" listener.
        OccupyMessage::AddListener<int>("k", [&](int) { calls.push_back("later"); });
    });
    OccupyMessage::Broadcast("k", 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    OccupyMessage::Broadcast("k", 0);
    // One "later", not two: the one added by the first broadcast runs, the one just added waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
}

}  // namespace
}  // namespace naval::OccupyPoint
