#include "ui/guide/GuideScreen.h"

namespace naval {

namespace {

// No windows: nothing opens and no control is found, so every step that needs
// one ends at once.
class NoScreen final : public IGuideScreen {
  public:
    bool IsOpen(const std::string&) override { return false; }
    bool Open(const std::string&, ArgList) override { return false; }
    void Toggle(const std::string&) override {}
    void Close(const std::string&) override {}
    RectTransform* FindControl(const std::string&) override { return nullptr; }
    void OpenNoviceGuideSign(RectTransform*, int) override {}
    void SendRoleInit() override {}
    void SendNoviceDone() override {}
    void SetJoystick(bool) override {}
};

NoScreen g_noScreen;
IGuideScreen* g_screen = &g_noScreen;

}  // namespace

IGuideScreen& IGuideScreen::Current() {
    return *g_screen;
}

void IGuideScreen::Install(IGuideScreen* screen) {
    g_screen = screen != nullptr ? screen : &g_noScreen;
}

}  // namespace naval
