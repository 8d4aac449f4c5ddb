// The lobby identity: a keyed hash of the device's identifier, the same for the same identifier
// and key, another for another identifier or key, and one the lobby could not reverse.

#include "lobby/net/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lobby/net/MqttClient.h"
#include "lobby/net/NetworkScript.h"

namespace naval {
namespace {

TEST(DeviceIdentity, IsTheKeyedHashOfTheIdentifier) {
    // HMAC-SHA256 with key "Jefe" (RFC 4231, test case 2).
    EXPECT_EQ(DeviceIdentity::LobbyIdentity("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    const std::string machine = "4c4c4544004b3510804bb4c04f305a32";
    const std::string key = NetworkScript::kDefaultIdentityKey;
    EXPECT_EQ(DeviceIdentity::LobbyIdentity(machine, key), DeviceIdentity::LobbyIdentity(machine, key));
    std::set<std::string> seen;
    const std::vector<std::pair<std::string, std::string>> cases{{machine, key},
                                                                 {machine + "0", key},
                                                                 {"4c4c4544004b3510804bb4c04f305a33", key},
                                                                 {machine, "other"},
                                                                 {"", key}};
    for (const auto& [id, k] : cases) {
        const std::string identity = DeviceIdentity::LobbyIdentity(id, k);
        EXPECT_EQ(identity.size(), 64u);
        EXPECT_EQ(identity.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_TRUE(seen.insert(identity).second) << id << " under " << k;
        // Not even a part of the identifier shows through.
        if (id.size() >= 8) {
            EXPECT_EQ(identity.find(id.substr(0, 8)), std::string::npos);
        }
    }
}

TEST(DeviceIdentity, TheLobbyClientSendsTheIdentityNeverTheIdentifier) {
    NetworkScript net;
    net.SetDevID("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(net.Identity(),
              DeviceIdentity::LobbyIdentity(net.ClientId(), NetworkScript::kDefaultIdentityKey));
    const std::string byDefault = net.Identity();
    net.IdentityKey = "a deployment's own key";
    EXPECT_NE(net.Identity(), byDefault);
    // The MQTT client id and reply topic come from the identity.
    MqttClient mqtt(net.Identity());
    EXPECT_EQ(mqtt.deviceId(), net.Identity().substr(0, 20));
    EXPECT_EQ(mqtt.replyTopic(), "REPLY/" + net.Identity().substr(0, 20));
    EXPECT_EQ(mqtt.deviceId().find("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace naval
