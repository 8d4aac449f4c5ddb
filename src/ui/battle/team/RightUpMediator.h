#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"

namespace naval {

class Button;
class Image;
class RightUpView;
class Text;
class WarRole;

// The score window's behaviour. A team command leaves as an input record; the
// frame that carries it shows it on the sender's side on every client, which
// starts the shared cooldown of all three buttons.
class RightUpMediator final : public WindowMediator {
  public:
    enum class SignalType : int32_t { Attack = 0, Retreat = 1, Collection = 2 };

    RightUpView* view = nullptr;
    RoleInitSignal* roleInitSignal = nullptr;
    naval::RightUpSignal* rightupSignal = nullptr;
    bool CollectionStart = false;
    float CollectionColdTime = 5.0f;
    float Collectiontimer = 0.0f;
    float RetreatColdTime = 5.0f;
    float AttackColdTime = 5.0f;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override;

    // The local player's role, noted when the role-init signal says it exists.
    WarRole* self() const;
    void SetSelfWarRole();
    void Attack() { Send(SignalType::Attack); }
    void Retreat() { Send(SignalType::Retreat); }
    void Collection() { Send(SignalType::Collection); }
    void RightUpSignal(int kind, int playerId);
    void SetKillValue();
    void SetButton();
    void Prompting();

  protected:
    void Update() override;

  private:
    void Send(SignalType kind);
    Image* CoverOf(SignalType kind) const;

    void Bind(Button* button, std::function<void()> fn);

    // What a score text shows, so that a frame that changes nothing formats nothing.
    struct Shown {
        const Text* text = nullptr;
        int64_t value = 0;
    };
    enum ShownField { kKills, kDeaths, kAssists, kBlueKills, kRedKills, kClockSeconds, kShownFields };
    void Show(Text* text, int64_t value, ShownField field);

    int32_t selfIndex_ = -1;
    Shown shown_[kShownFields];
    std::vector<std::function<void()>> unbind_;
    ListenerId roleInit_ = 0;
    ListenerId rightUp_ = 0;
};

}  // namespace naval
