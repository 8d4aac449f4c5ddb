/*
 * Runs the tutorial's steps against the battle, the HUD and the set pieces. Each event calls
 * Started() first, reads its parameters from its table row, acts, and then either calls Over()
 * itself or stays running until something else ends it. Events that wait for an outcome hand their
 * id to the window, detector, path sign, timer or watcher, so that the running event can later be
 * ended by id. Events 107 and 110 share the handle NoviceGuideMgr::pWarSituation: 107 creates the
 * watcher and tags on it, 110 waits on it and drops it. RegisterGuideEvents() has to run before an
 * event can be made by name.
 */
#include "ui/guide/GuideEvents.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/tables/TableParam.h"
#include "platform/engine/Debug.h"
#include "ui/guide/GuideDetection.h"
#include "ui/guide/GuideScreen.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval {

namespace {

// Null both when no battle has a role manager and when the local player has no hero, so callers
// test the result before touching hero state.
WarRole* Protagonist() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    return roles != nullptr ? roles->GetSelf() : nullptr;
}

// Only writes the log line; it does not end the event, so each caller calls Over() itself
// afterwards.
void Skip(int id, const std::string& why) {
    Debug::Log("NoviceGuide." + GuideEventIDName(id) + ": " + why);
}

// Table rows write "RightDownView", but the screen knows that panel under this longer name. Cells
// are therefore compared with the short literal and the constant is used only for screen calls.
constexpr const char* kRightDownView = "NRightDownView";
constexpr const char* kLeftUpView = "LeftUpView";

}  // namespace

namespace NoviceGuide {

void GuideEventID_100::Implementation() {
    Started();
    const int viewType = GetParam<int>(1).value_or(-1);
    // View type 0 is valid. A negative number, an empty cell and text that is not an integer all
    // arrive here as a negative value and end the step without a window.
    if (viewType < 0) {
        Over();
        return;
    }
    NoviceGuideParam p;
    // The id travels with the window's parameters, because closing the window ends the step
    // through GuideEventOver(id).
    p.EventId = m_GuideEventID;
    p.ViewType = viewType;
    p.TextId = GetParam<int>(2).value_or(-1);
    p.ImgId = GetParam<int>(3).value_or(-1);
    if (!IGuideScreen::Current().Open(kNoviceGuideViewClass, {Boxed::Of(p)})) {
        // Nothing would ever close it.
        Skip(m_GuideEventID, "the dialogue window did not open; the step goes on");
        Over();
    }
}

void GuideEventID_101::Implementation() {
    Started();
    const int type = GetParam<int>(1).value_or(-1);
    // Both ends of the range are valid conditions. An empty cell becomes -1, which lies below the
    // first condition, so it takes this branch as well.
    if (type < GuideDetection::ProtagonistCreat || type > GuideDetection::Play_NoBattle) {
        // No such condition: nothing would ever end the wait.
        Skip(m_GuideEventID, "no condition " + std::to_string(type) + "; the wait ends at once");
        Over();
        return;
    }
    // The event is left running on purpose of the wait: the detector receives the id along with
    // the condition, and no Over() follows here.
    GuideDetection::Instance().OpenOnProtagonist(m_GuideEventID, type);
}

void GuideEventID_102::Implementation() {
    Started();
    // The whole row is handed over, since the wall numbers sit in several of its cells. Without
    // set pieces or a row nothing is shown or hidden, and the step still ends.
    if (IGuideSetPieces* pieces = GuideSeams::setPieces(); pieces != nullptr && pTableItem != nullptr)
        pieces->ShowOrHideFengQiang(*pTableItem);
    Over();
}

void GuideEventID_103::Implementation() {
    Started();
    const int target = GetParam<int>(1).value_or(-1);
    if (target < 0) {
        Over();
        return;
    }
    WarRole* self = Protagonist();
    IGuideSetPieces* pieces = GuideSeams::setPieces();
    if (self != nullptr && pieces != nullptr) {
        roleIndex = self->m_nRoleIndex;
        // A sign of 0 means none is placed. The test keeps a repeated call on the same event from
        // placing a second sign and losing the handle of the first.
        if (sign == 0) sign = pieces->ShowPathSign(roleIndex, target, m_GuideEventID);
    }
    // Covers three cases at once: no hero, no set pieces, or a sign that could not be made.
    // Nothing would then report the goal as reached, so waiting would block the guide.
    if (sign == 0) {
        Skip(m_GuideEventID, "no hero or no path sign; the step goes on");
        Over();
    }
}

void GuideEventID_103::Over() {
    // A non-zero value destroys the sign and 0 leaves it standing; an empty cell counts as 0.
    // Cells "1", "1" remove the sign at the end, while "2", "0" leave it in the scene.
    const int keep = GetParam<int>(2).value_or(0);
    Ended();
    if (keep != 0 && sign != 0) {
        if (IGuideSetPieces* pieces = GuideSeams::setPieces()) pieces->DestroyPathSign(sign);
        // Clearing the handle keeps a second Over() from destroying the same sign again.
        sign = 0;
    }
}

void GuideEventID_104::Implementation() {
    Started();
    const int mode = GetParam<int>(1).value_or(-1);
    if (mode < 0) {
        Over();
        return;
    }
    if (mode == 0) {
        HideParts();
    } else if (mode == 1) {
        ShowParts();
    } else {
        // A mode of 2 or more touches no part and skips Over(), so the step stays running until it
        // is ended from elsewhere.
        return;
    }
    Over();
}

void GuideEventID_104::ShowParts() {
    IGuideScreen& screen = IGuideScreen::Current();
    // Cells 2 to 6 each name one part. Empty cells are skipped rather than ending the loop, so
    // gaps are allowed, and a name that matches no branch has no effect.
    for (int n = 2; n <= 6; ++n) {
        const std::string part = GetParam(n).value_or("");
        if (part.empty()) continue;
        if (part == "RightDownView") {
            if (!screen.IsOpen(kRightDownView)) screen.Open(kRightDownView, {});
            if (WarRole* self = Protagonist()) {
                // The display mode counts only when the right panel is among the parts and there
                // is a hero. The first text clears bShowSkill and leaves the ban alone, the second
                // resets both flags, the third only sets the ban, and other text changes neither.
                const std::string display = GetParam(7).value_or("");
                if (display == "只显示回城") {
                    self->bShowSkill = false;
                } else if (display == "全显示") {
                    self->bShowSkill = true;
                    self->bExSkillBanUse = false;
                } else if (display == "隐藏回城") {
                    self->bExSkillBanUse = true;
                }
            }
            // Sent after the flags are set, and also when the panel was already open or there is
            // no hero.
            screen.SendRoleInit();
        } else if (part == "LeftUpView") {
            screen.Open(kLeftUpView, {});
        } else if (part == "joystick") {
            // The joystick has two switches, one on the hero's unit and one on the screen. The
            // screen's is set even when there is no unit.
            if (WarRole* self = Protagonist(); self != nullptr && self->GetUnit() != nullptr)
                self->GetUnit()->joyCanMove = true;
            screen.SetJoystick(true);
        }
    }
}

void GuideEventID_104::HideParts() {
    IGuideScreen& screen = IGuideScreen::Current();
    for (int n = 2; n <= 6; ++n) {
        const std::string part = GetParam(n).value_or("");
        if (part.empty()) continue;
        if (part == "RightDownView") {
            // Toggle flips the present state instead of forcing it closed: an open panel is
            // hidden, but one that is already hidden comes back.
            screen.Toggle(kRightDownView);
        } else if (part == "LeftUpView") {
            screen.Toggle(kLeftUpView);
        } else if (part == "joystick") {
            screen.SetJoystick(false);
            if (WarRole* self = Protagonist(); self != nullptr && self->GetUnit() != nullptr)
                self->GetUnit()->joyCanMove = false;
        } else if (part == "NoviceGuideView") {
            screen.Close(kNoviceGuideViewClass);
        }
    }
}

void GuideEventID_105::Implementation() {
    Started();
    const int kind = GetParam<int>(1).value_or(-1);
    // Only the two known timer kinds pass. An empty or unknown kind ends the step before any timer
    // is made.
    if (kind != TimerMgr::TimerType_Timer && kind != TimerMgr::TimerType_CountDown) {
        Over();
        return;
    }
    const int duration = GetParam<int>(2).value_or(0);
    const int id = m_GuideEventID;
    // By id: the timer goes with this event, and a released event is not reached.
    timer = TimerMgr::StartTimer(
        TimerMgr::TimerUpdateType_Commonly, kind, duration, 1000, [](int) {}, {},
        [id] { GuideEventOver(id); });
    // An empty handle means the callback that ends the step will never run, so the step ends here
    // instead.
    if (!timer) {
        Skip(id, "no timer; the wait ends at once");
        Over();
    }
}

void GuideEventID_106::Implementation() {
    Started();
    // Exactly 0 pauses. Other values, an empty cell included, write false and so resume, and the
    // event does not end itself in either case.
    Global::PauseAll = GetParam<int>(1).value_or(-1) == 0;
}

void GuideEventID_107::Implementation() {
    Started();
    const int kind = GetParam<int>(1).value_or(-1);
    if (kind < 0) {
        Over();
        return;
    }
    IGuideSetPieces* pieces = GuideSeams::setPieces();
    if (pieces == nullptr) return;
    // A watcher of an earlier battle is gone with its scene.
    if (!pieces->HasWarSituation(NoviceGuideMgr::pWarSituation))
        NoviceGuideMgr::pWarSituation = pieces->AddWarSituation();
    // A handle of 0 means no watcher could be made, and then nothing is tagged. An empty range
    // cell is passed on as 0.
    if (NoviceGuideMgr::pWarSituation != 0)
        pieces->ShowSignAndRecord(NoviceGuideMgr::pWarSituation, kind, GetParam<int>(2).value_or(0));
}

void GuideEventID_108::Implementation() {
    Started();
    // Only 1 sets the flag; other values, an empty cell included, clear it. The event does not end
    // itself.
    if (WarRole* self = Protagonist(); self != nullptr && self->GetUnit() != nullptr)
        self->GetUnit()->CannotDead = GetParam<int>(1).value_or(-1) == 1;
}

void GuideEventID_109::Implementation() {
    Started();
    const int gold = GetParam<int>(1).value_or(-1);
    if (gold < 0) {
        Over();
        return;
    }
    WarRole* self = Protagonist();
    if (self == nullptr || self->MyCurrency == nullptr) return;
    self->MyCurrency->SetCoin(gold);
    // Runs after SetCoin(), so the recommendation logic is called with the new amount already in
    // the purse.
    if (RecommendMgr* advice = RecommendMgr::CurrentInstance()) advice->Logic();
}

void GuideEventID_110::Implementation() {
    Started();
    IGuideSetPieces* pieces = GuideSeams::setPieces();
    // The handle may be 0 or left over from an earlier battle, so it is checked with the set
    // pieces. With no live watcher nobody would report the targets gone, and the step ends at
    // once.
    if (pieces == nullptr || !pieces->HasWarSituation(NoviceGuideMgr::pWarSituation)) {
        Over();
        return;
    }
    pieces->StartCheck(NoviceGuideMgr::pWarSituation, m_GuideEventID);
}

void GuideEventID_110::Over() {
    // The watcher goes before the guide moves on: a next step that tags new targets gets a
    // fresh one instead of having it destroyed under it.
    const int watcher = NoviceGuideMgr::pWarSituation;
    // Zeroed even when there are no set pieces to destroy it with, so a stale handle does not
    // outlive this step.
    NoviceGuideMgr::pWarSituation = 0;
    if (IGuideSetPieces* pieces = GuideSeams::setPieces(); pieces != nullptr && watcher != 0)
        pieces->DestroyWarSituation(watcher);
    Ended();
}

void GuideEventID_111::Implementation() {
    Started();
    if (IGuideSetPieces* pieces = GuideSeams::setPieces(); pieces != nullptr && pTableItem != nullptr)
        pieces->CreatSoldie(*pTableItem);
}

void GuideEventID_112::Implementation() {
    Started();
    // Has to stay the last statement: the release empties the guide's list and its running events,
    // so no member may be used after it.
    NoviceGuideMgr::Release();
}

void GuideEventID_113::Implementation() {
    Started();
    const int type = GetParam<int>(1).value_or(-1);
    if (type < 0) {
        Over();
        return;
    }
    GuideDetection::Instance().RecordPlayAttribute(type);
}

void GuideEventID_114::Implementation() {
    Started();
    const int allow = GetParam<int>(1).value_or(-1);
    // A negative or empty cell leaves the store flag as it was; the step ends either way.
    if (WarRole* self = Protagonist(); allow >= 0 && self != nullptr && self->ItemManager != nullptr)
        self->ItemManager->bCanShowShop = allow > 0;
    Over();
}

void GuideEventID_115::Implementation() {
    Started();
    const std::string point = GetParam(1).value_or("");
    const int distance = GetParam<int>(2).value_or(-1);
    WarRole* self = Protagonist();
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    WarRole* hero = nullptr;
    if (roles != nullptr) {
        // Takes the first hero in the blue list and skips null entries and other role types.
        for (int32_t index : roles->GetBlueRoleList()) {
            WarRole* r = roles->GetWarRole(index);
            if (r != nullptr && r->m_type == WarRoleType::Hero) {
                hero = r;
                break;
            }
        }
    }
    // Stays empty on bad input of whatever kind, and an empty target leaves the enemy hero where
    // it is.
    std::optional<Vector2d> target;
    if (!point.empty() && distance >= 0 && hero != nullptr && self != nullptr) {
        // The battle's own number parse, so every client places the hero alike.
        std::vector<std::string> parts(1);
        // Splits at commas into a list that starts with one empty string, so back() is valid from
        // the first character. "2,43,0" gives three parts, "2,43" only two.
        for (char c : point) {
            if (c == ',')
                parts.emplace_back();
            else
                parts.back().push_back(c);
        }
        // Three parts are required although only the first two are converted; the third is not
        // looked at.
        if (parts.size() >= 3) {
            const std::optional<FInt> x = TableParam::Convert<FInt>(parts[0]);
            const std::optional<FInt> y = TableParam::Convert<FInt>(parts[1]);
            if (x && y) target = Vector2d(*x, *y);
        }
    }
    if (target) {
        // Toward the point, the distance from the hero's own home.
        const Vector2d dir = (*target - self->GetPoint2d()).normalized();
        // The direction is measured from the local hero, while the offset starts at the enemy's
        // BasePos. With the local hero at (2, 3) and the point (2, 43) the direction is (0, 1),
        // and a distance of 150 converts to 2 units, so the enemy lands at BasePos + (0, 2).
        hero->SetPoint2d(hero->BasePos + dir * Global::RangeConversion(FInt(distance)));
    }
    Over();
}

void GuideEventID_116::Implementation() {
    Started();
    const int allow = GetParam<int>(1).value_or(-1);
    const int slot = GetParam<int>(2).value_or(-1);
    // The slot range guards the index into a three-element array and must be tested before the
    // cast, which would turn a negative slot into a huge index. Cells "0", "1" ban the middle
    // slot.
    if (WarRole* self = Protagonist(); self != nullptr && allow >= 0 && slot >= 0 && slot <= 2)
        self->bCarrySkillBanUse[static_cast<std::size_t>(slot)] = allow == 0;
    Over();
}

}  // namespace NoviceGuide

void RegisterGuideEvents() {
    // The initialiser of a static local runs once, so repeated calls neither register a class
    // twice nor add the run hooks again.
    static const bool registered = [] {
        auto reg = [](int id, GuideEventFactoryMgr::Maker maker) {
            GuideEventFactoryMgr::RegisterClass("NoviceGuide." + GuideEventIDName(id), std::move(maker));
        };
        using namespace NoviceGuide;
        reg(100, [] { return std::make_unique<GuideEventID_100>(); });
        reg(101, [] { return std::make_unique<GuideEventID_101>(); });
        reg(102, [] { return std::make_unique<GuideEventID_102>(); });
        reg(103, [] { return std::make_unique<GuideEventID_103>(); });
        reg(104, [] { return std::make_unique<GuideEventID_104>(); });
        reg(105, [] { return std::make_unique<GuideEventID_105>(); });
        reg(106, [] { return std::make_unique<GuideEventID_106>(); });
        reg(107, [] { return std::make_unique<GuideEventID_107>(); });
        reg(108, [] { return std::make_unique<GuideEventID_108>(); });
        reg(109, [] { return std::make_unique<GuideEventID_109>(); });
        reg(110, [] { return std::make_unique<GuideEventID_110>(); });
        reg(111, [] { return std::make_unique<GuideEventID_111>(); });
        reg(112, [] { return std::make_unique<GuideEventID_112>(); });
        reg(113, [] { return std::make_unique<GuideEventID_113>(); });
        reg(114, [] { return std::make_unique<GuideEventID_114>(); });
        reg(115, [] { return std::make_unique<GuideEventID_115>(); });
        reg(116, [] { return std::make_unique<GuideEventID_116>(); });
        // Ties the condition detector to the guide's run, so it starts and is released together
        // with it.
        NoviceGuideMgr::AddRunHooks([] { GuideDetection::Instance().StartRun(); },
                                    [] { GuideDetection::Instance().Release(); });
        return true;
    }();
    (void)registered;
}

}  // namespace naval
