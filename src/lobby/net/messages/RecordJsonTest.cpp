/*
 * Checks the JSON text and the way back from it. Written records are compared as whole strings,
 * which fixes names, order and defaults together; reading is covered by round trips, loosely
 * matched names and refused bodies.
 */
#include "lobby/net/messages/RecordJson.h"

#include <gtest/gtest.h>

#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval::lobby {
namespace {

TEST(RecordJson, WritesEveryFieldByNameInFieldOrder) {
    LoginReq login;
    login.set_deviceid("abc");
    login.set_version("1.0");
    EXPECT_EQ(RecordJson::ToJson(login).dump(), R"({"DeviceId":"abc","CreateType":0,"Version":"1.0"})");
    EXPECT_EQ(RecordJson::ToJson(ExitMatchReq()).dump(), "{}");

    CrewDataRes data;
    auto* g = data.add_groups();
    g->set_key("2");
    g->add_value(5);
    (*data.mutable_taverncrews())["1"].set_price(9);
    data.set_nextcost(3);
    // The group list and the map become objects, empty lists stay as [], and the map's value shows
    // its unset fields too.
    EXPECT_EQ(RecordJson::ToJson(data).dump(),
              R"({"Groups":{"2":[5]},"TotalAttr":[],"AllCrews":[],)"
              R"("TavernCrews":{"1":{"IsBought":false,"RoleId":0,"Duty":0,"Quality":0,"Price":9}},)"
              R"("RefreshCount":0,"NextCost":3,"NextRefreshSecond":0})");
}

TEST(RecordJson, ReadsBackWhatItWrites) {
    SelectRoleRes role;
    role.mutable_roleinfores()->set_rolename("a");
    role.mutable_roleinfores()->add_building()->set_level(2);
    CrewDataRes data;
    auto* g = data.add_groups();
    g->set_key("1");
    g->add_value(-4);
    (*data.mutable_taverncrews())["3"].set_duty(2);
    MatchWaitConfirmRes wait;
    wait.set_roomid(4'000'000'000u);

    for (const google::protobuf::Message* m :
         std::initializer_list<const google::protobuf::Message*>{&role, &data, &wait}) {
        std::unique_ptr<google::protobuf::Message> back(m->New());
        // Going through text lets the parser choose the number kinds, as with a received body:
        // 4000000000 arrives as unsigned and -4 as signed.
        RecordJson::FromJson(nlohmann::json::parse(RecordJson::ToJson(*m).dump()), *back);
        // The only map filled here has one entry, so map order cannot make the bytes differ.
        EXPECT_EQ(back->SerializeAsString(), m->SerializeAsString()) << m->GetTypeName();
    }
}

TEST(RecordJson, MatchesNamesIgnoringCaseAndSkipsUnknownAndNull) {
    SelectRoleRes role;
    RecordJson::FromJson(
        nlohmann::json::parse(R"({"roleinfores":{"RoleName":"a","Extra":1},"Other":2,"x":null})"), role);
    EXPECT_EQ(role.roleinfores().rolename(), "a");
}

TEST(RecordJson, WrongMemberTypesAreRejectedByName) {
    // In turn: wrong scalar kinds, a number too large for 32 bits, an object for a list, a list
    // element that is no object, and a body that is an array.
    const char* bodies[] = {R"({"RoleName":5})",  R"({"RoleId":"5"})",   R"({"RoleId":5000000000})",
                            R"({"Building":{}})", R"({"Building":[1]})", R"([])"};
    for (const char* body : bodies) {
        RoleInfo role;
        EXPECT_THROW(RecordJson::FromJson(nlohmann::json::parse(body), role), std::runtime_error) << body;
    }
}

}  // namespace
}  // namespace naval::lobby
