/*
 * Looks up the window's controls by name in init and keeps raw pointers to them, then runs the
 * match clock from Update. The clock depends on StartPiPet alone: while it is set, frame time adds
 * up and is written as minutes and seconds, and while it is clear the total goes back to zero.
 * Containers that are not found are skipped, so their controls keep the null defaults from the
 * header.
 */
#include "ui/lobby/NewLobbyUIView.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace naval {

void NewLobbyUIView::init() {
    // Gives null for a container that is missing, which makes each "if" below skip the whole group
    // instead of searching from a null parent.
    auto under = [this](const char* name) {
        GameObject* go = GetControlObject(name);
        return go != nullptr ? go->transform() : nullptr;
    };
    TimerObj = GetControlObject("Timer");
    Transform* timer = TimerObj != nullptr ? TimerObj->transform() : nullptr;
    if (timer != nullptr) {
        TitleText = GetControl<Text>("Title", timer);
        TimerText = GetControl<Text>("Timer", timer);
        StopPiPeiButton = GetControl<Button>("CloseButton", timer);
    }
    if (Transform* centre = under("Centre")) {
        peibeizhandou = GetControl<Image>("pipeiduixian", centre);
        pipeizhong = GetControl<Image>("pipeizhong", centre);
        // Array index 0 holds "pipeizhong_dian1" and index 2 holds "pipeizhong_dian3"; a longer
        // array would need further numbered images in the scene.
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = GetControl<Image>("pipeizhong_dian" + std::to_string(i + 1), centre);
        StartButton = GetControl<Button>("StartButton", centre);
    }
    LoadingObj = GetControlObject("LoginLoading");
    if (LoadingObj != nullptr) LoadingTex = GetControlObject("loading", LoadingObj->transform());
    if (Transform* leftTop = under("LeftTop")) PlayerIdText = GetControl<Text>("Text", leftTop);
    if (Transform* leftBottom = under("LeftBottom")) {
        ChatInputField = GetControl<InputField>("Input", leftBottom);
        ChatConentText = GetControl<Text>("ConentText", leftBottom);
        ChatSendButton = GetControl<Button>("SendButton", leftBottom);
        ChatScrollbar = GetControl<Scrollbar>("ChatScrollbar", leftBottom);
    }
    PlayerIdeaView = GetControlObject("PlayerIdeaView");
    if (PlayerIdeaView != nullptr) {
        Transform* idea = PlayerIdeaView->transform();
        IdeaViewInputField = GetControl<InputField>("Input", idea);
        IdeaViewSendButton = GetControl<Button>("Send", idea);
        IdeaViewCloseButton = GetControl<Button>("Close", idea);
    }
    IdeaButton = GetControl<Button>("IdeaButton");
    if (Transform* right = under("Right")) NoticeText = GetControl<Text>("Content", right);
    if (Transform* top = under("Top")) {
        PiPeiTimerText = GetControl<Text>("TimerText", top);
        PiPeiTitleText = GetControl<Text>("Title", top);
    }
    if (Transform* rightTop = under("RightTop")) VersionsText = GetControl<Text>("Text", rightTop);
    if (VersionsText != nullptr) VersionsText->SetText(Application::version());
}

// Pads to at least two digits and never cuts: 9 gives "09", 10 gives "10", 100 gives "100". Meant
// for values from zero up.
std::string NewLobbyUIView::TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

void NewLobbyUIView::SetPiPetTimerText() {
    // Returns before the label is touched, so the last time stays on screen until the next match
    // starts counting from zero.
    if (!StartPiPet) {
        crrrentTime = 0.0f;
        return;
    }
    crrrentTime += Time::deltaTime();
    // Both parts come from the same running total, so they cannot drift apart: 70.2 s gives minute
    // 1 and second 10, shown as "01:10". Minutes do not wrap into hours; 3600 s reads "60:00".
    minute = static_cast<int>(crrrentTime / 60.0f);
    second = static_cast<int>(std::fmod(crrrentTime, 60.0f));
    minuteString = TwoDigits(minute);
    secondString = TwoDigits(second);
    if (PiPeiTimerText != nullptr) PiPeiTimerText->SetText(minuteString + ":" + secondString);
}

}  // namespace naval
