#pragma once

// The seventeen guide events a NoviceGuide row can name (Guide_Events 100 to
// 116). Each is created by its class name, "NoviceGuide." + its id's member
// name. p1..p6 are Guide_Param_1..6 of the step's row, p7 Guide_Param_other.

#include "foundation/TimerHandle.h"
#include "ui/guide/GuideEvent.h"

namespace naval {

// Makes the event classes known to the registry (once; later calls do nothing).
void RegisterGuideEvents();

namespace NoviceGuide {

// Opens the dialogue window (view type p1, text p2, picture p3); ends when it closes.
class GuideEventID_100 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Waits for the battle condition p1.
class GuideEventID_101 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Shows (p1 1) or hides the barrier walls p2..p6.
class GuideEventID_102 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Leads the ship to goal p1; p2 not 0 removes the path sign at the end.
class GuideEventID_103 final : public GuideEventBase {
  public:
    void Implementation() override;
    void Over() override;

    int roleIndex = 0;
    int sign = 0;
};

// Shows (p1 1) or hides (p1 0) HUD parts p2..p6; p7 the skill display mode.
class GuideEventID_104 final : public GuideEventBase {
  public:
    void Implementation() override;

  private:
    void ShowParts();
    void HideParts();
};

// A real-time timer of kind p1 lasting p2 ms; ends when it runs out.
class GuideEventID_105 final : public GuideEventBase {
  public:
    void Implementation() override;

    ScopedTimer timer;
};

// p1 0 pauses the battle, any other value resumes it.
class GuideEventID_106 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Tags the enemies of kind p1 within range p2 on the situation watcher.
class GuideEventID_107 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// p1 1: the hero cannot sink; otherwise it can.
class GuideEventID_108 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Sets the hero's gold to p1.
class GuideEventID_109 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Waits until every target tagged by 107 is gone.
class GuideEventID_110 final : public GuideEventBase {
  public:
    void Implementation() override;
    void Over() override;
};

// Spawns the soldier group of the row.
class GuideEventID_111 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Ends the tutorial and tells the lobby.
class GuideEventID_112 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// p1 1: notes the hero's ship for the ship-change condition.
class GuideEventID_113 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// p1 above 0 lets the store button open the store; 0 refuses.
class GuideEventID_114 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// Places the enemy hero toward point p1, p2 table distance units from its home.
class GuideEventID_115 final : public GuideEventBase {
  public:
    void Implementation() override;
};

// p1 0 bans ship-skill slot p2 (0..2), 1 or more allows it.
class GuideEventID_116 final : public GuideEventBase {
  public:
    void Implementation() override;
};

}  // namespace NoviceGuide
}  // namespace naval
