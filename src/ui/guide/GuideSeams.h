#pragma once

// Where the guide's step driver and events meet the tutorial's windows and
// battle set pieces. The guide library declares these and implements the two
// ending functions; the windows and set pieces implement the interfaces, and
// the app installs them at start-up. Windows are opened by the window manager
// by their view class names, with the records below as open values.

#include <string>

namespace naval {

class NoviceGuideItem;

// ---- open values ----

// Open value of the dialogue window (view class "NoviceGuideView", resource
// "NoviceGuide"). Its mediator ends event `EventId` (when above 0) through
// GuideEventOver as the window closes.
struct NoviceGuideParam {
    int EventId = -1;
    int ViewType = -1;  // 0 typed banner, 1 and 2 character panels, 3 large panel
    int TextId = -1;    // NarratorTable row; 0 or less for none
    int ImgId = -1;     // picture index 0..2; below 0 for none
};

// Open value of the highlight window (view class "NoviceGuideSignView",
// resource "NoviceGuideSign"). The control and the event id follow in the
// OpenNoviceGuideSign signal; the mask calls GuideEventDone with that id when
// the finger is lifted from the control.
struct NoviceGuideSignParam {
    float offX = 0.0f;  // tip offset; x and y are used, z is carried
    float offY = 0.0f;
    float offZ = 0.0f;
    int ViewType = -1;  // 0 no tip, 1 text tip
    int TextId = -1;    // NarratorTable row of the tip text
};

inline constexpr const char* kNoviceGuideViewClass = "NoviceGuideView";
inline constexpr const char* kNoviceGuideSignViewClass = "NoviceGuideSignView";

// ---- what windows, watchers and set pieces call ----

// Ends the running event of this id (its step then goes on); nothing when no
// event of the id is running.
void GuideEventOver(int eventId);
// Releases the event of this id when one is running and moves the guide to
// its next step in every case (the end of a highlight step).
void GuideEventDone(int eventId);

// ---- the tutorial battle's set pieces ----

// The pieces of the tutorial scene that guide events drive. Path signs and
// situation watchers live on scene objects that go with the battle, so the
// guide holds them by handle (0 is none); a handle whose object is gone
// answers false or does nothing, and the guide asks for a new one.
class IGuideSetPieces {
  public:
    virtual ~IGuideSetPieces() = default;

    // Barrier walls: the row's Guide_Param_1 1 shows, any other value hides,
    // the walls named by Guide_Param_2 .. Guide_Param_6 (0..6).
    virtual void ShowOrHideFengQiang(const NoviceGuideItem& row) = 0;
    // End of a tutorial run: forgets the shown walls and the looked-up wall
    // objects, so the next run looks them up in its own scene.
    virtual void ReleaseWalls() = 0;

    // Soldier group of the row (creation point, count, unit, camp, formation
    // in Guide_Param_1 .. Guide_Param_5).
    virtual void CreatSoldie(const NoviceGuideItem& row) = 0;

    // Adds a path sign to the scene object of the role with this registry
    // index and leads the ship to goal `targetIndex` (0..3; 3 is the enemy
    // hero, reached when it is dead). Calls GuideEventOver(eventId) when the
    // goal is reached. 0 when the role has no scene object.
    virtual int ShowPathSign(int roleIndex, int targetIndex, int eventId) = 0;
    // Destroys the path sign component; nothing for 0 or a gone sign.
    virtual void DestroyPathSign(int sign) = 0;

    // A new situation watcher on the battle scene driver's object; 0 when
    // there is no battle scene.
    virtual int AddWarSituation() = 0;
    // Whether the watcher still exists (false for 0 and for one gone with its scene).
    virtual bool HasWarSituation(int watcher) const = 0;
    // Tags the enemy roles of kind (0 soldiers, 1 monsters, 2 any) within
    // `range` table distance units of the protagonist; each call starts a
    // fresh target list.
    virtual void ShowSignAndRecord(int watcher, int kind, int range) = 0;
    // Starts counting the tagged targets down; GuideEventOver(eventId) once
    // all are gone.
    virtual void StartCheck(int watcher, int eventId) = 0;
    virtual void DestroyWarSituation(int watcher) = 0;

    // While the script runs, its battle is neither won nor lost: held, every base of the battle
    // keeps 100 health at least (also a base made after the hold began, once held again).
    virtual void HoldBases(bool hold) = 0;
};

// The installed set pieces; null while none is installed (events that need
// them then only end).
class GuideSeams {
  public:
    static IGuideSetPieces* setPieces();
    static void SetSetPieces(IGuideSetPieces* pieces);
};

}  // namespace naval
