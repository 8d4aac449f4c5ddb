#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class Image;
class Text;

// A sized box that shows one text for one second; placed in the scenes that use it.
class MessageManager final : public Component {
  public:
    ~MessageManager() override;
    static MessageManager* Instance() { return msInstance; }

    static constexpr float Delay = 1.0f;
    // The sorting order of the messages' own canvas: above every window, panel and card effect,
    // so a message answers the touch that caused it where the player looks.
    static constexpr int kSortingOrder = 30000;
    // Gives a message's object a canvas of its own, drawn after everything else.
    static void DrawOnTop(GameObject* go);
    float _currentTime = 0.0f;
    bool _run = false;
    GameObject* MessageUI = nullptr;
    Image* Frame = nullptr;
    Text* Content = nullptr;
    int heightD_Value = 50;
    int widthMin_Value = 100;
    int widthMax_Value = 700;
    int widthD_Value = 50;
    int height = 200;

    // Shows the text for Delay seconds, replacing any text shown.
    void SetMessage(const std::string& mge);

    static void RegisterType();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Show();
    void Hide();
    static inline MessageManager* msInstance = nullptr;
};

}  // namespace naval
