#pragma once

#include <array>
#include <string>

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class Image;
class InputField;
class Scrollbar;
class Text;

enum class LoginButtonState { Normal = 0, Wait = 1 };

// The single window of the older lobby front end: connection state, role
// name, notice, world chat, feedback panel and a one-button quick match.
// Its controls are found by name.
class NewLobbyUIView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NewLobbyUIView";

    GameObject* TimerObj = nullptr;
    Text* TitleText = nullptr;
    Text* TimerText = nullptr;
    Button* StopPiPeiButton = nullptr;
    Image* peibeizhandou = nullptr;
    Image* pipeizhong = nullptr;
    std::array<Image*, 3> points{};
    Button* StartButton = nullptr;
    GameObject* LoadingObj = nullptr;
    GameObject* LoadingTex = nullptr;
    Text* PlayerIdText = nullptr;
    InputField* ChatInputField = nullptr;
    Text* ChatConentText = nullptr;
    Button* ChatSendButton = nullptr;
    Scrollbar* ChatScrollbar = nullptr;
    GameObject* PlayerIdeaView = nullptr;
    InputField* IdeaViewInputField = nullptr;
    Button* IdeaViewSendButton = nullptr;
    Button* IdeaViewCloseButton = nullptr;
    Button* IdeaButton = nullptr;
    Text* NoticeText = nullptr;
    Text* PiPeiTimerText = nullptr;
    Text* PiPeiTitleText = nullptr;
    Text* VersionsText = nullptr;

    LoginButtonState loginButtonState = LoginButtonState::Normal;
    bool StartPiPet = false;
    float crrrentTime = 0.0f;
    int minute = 0;
    int second = 0;
    std::string minuteString;
    std::string secondString;

    void init();
    // The match clock, once per rendered frame.
    void SetPiPetTimerText();
    static std::string TwoDigits(int n);

  protected:
    void Update() override { SetPiPetTimerText(); }
};

}  // namespace naval
