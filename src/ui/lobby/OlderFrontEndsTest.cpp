// The front ends that no scene of the game loads: the login panel, the older
// lobby window and the room lobby, each in a scene of its own.

#include <gtest/gtest.h>

#include "app/contexts/LoginBootstrap.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

class OlderFrontEndsTest : public testing::HarbourFixture {
  protected:
    template <class Bootstrap>
    void EnterScene(const std::string& name, const std::string& window) {
        engine_.sceneManager().RegisterScene(name, [name](Scene&) {
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
            GameObject::Create(name)->AddComponent<Bootstrap>();
        });
        MvcsManager::Instance()->LoadScene(name, false, FInt::One);
        ASSERT_TRUE(FramesUntil([&] {
            return ActiveScene() == name && UIManager::Instance() && Windows().IsOpen(window);
        })) << name
            << " did not open " << window;
        Tick();
    }
};

TEST_F(OlderFrontEndsTest, TheLoginPanelConnectsOnAPressAndShowsEveryOutcome) {
    LogIn();
    EnterScene<LoginBootstrap>("LoginScene", "LoginPanel");
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "请登录……");
    const testing::FakeTransport* before = transport;
    ASSERT_TRUE(Click("LoginPanel", "Button"));
    EXPECT_TRUE(log_.Has(LogType::Log, "Login============="));
    ASSERT_TRUE(FramesUntil([&] { return TextOf("LoginPanel", "Tip") == "连接成功"; }))
        << TextOf("LoginPanel", "Tip");
    EXPECT_NE(transport, before) << "every press starts another connect";
    lobby::LoginRes login;
    login.set_accountid(12);
    login.add_allroles()->set_roleid(1);
    login.add_allroles()->set_roleid(2);
    Answer<lobby::LoginReq>(login);
    EXPECT_TRUE(log_.Has(LogType::Log, "LoginRes id:12  Roles:2"));
    Dispatch<ConnectServerResponseSignal>(false);
    EXPECT_EQ(TextOf("LoginPanel", "Tip"), "连接失败");
}

}  // namespace
}  // namespace naval
