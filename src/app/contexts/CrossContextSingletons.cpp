/*
 * Keeps one process-wide list of named bind functions, which BindAll replays into the binder it is
 * given. Registering, binding and looking up each add this layer's defaults first, so entries from
 * other layers come after them and can replace them by name. MissingNames compares the list with a
 * fixed table of expected names.
 */
#include "app/contexts/CrossContextSingletons.h"

#include <algorithm>

#include "app/IRoleInformation.h"
#include "app/IRoomInformation.h"
#include "app/contexts/AppSignals.h"

namespace naval {

namespace {

void AddDefaults() {
    // The interface is bound to an empty role here. A layer that registers "RoleInformation" again
    // swaps the implementation without a change to the code that asks for IRoleInformation.
    CrossContextSingletons::Register<IRoleInformation, EmptyRoleInformation>("RoleInformation");
    CrossContextSingletons::Register<IRoomInformation, RoomInformation>("RoomInformation");
    CrossContextSingletons::Register<LoadSceneSignal>("LoadSceneSignal");
    CrossContextSingletons::Register<ConnectServerRequestSignal>("ConnectServerRequestSignal");
    CrossContextSingletons::Register<ConnectServerResponseSignal>("ConnectServerResponseSignal");
    CrossContextSingletons::Register<ChangeCoinSignal>("ChangeCoinSignal");
    CrossContextSingletons::Register<DrunkeryInitSignal>("DrunkeryInitSignal");
    CrossContextSingletons::Register<MatchOffSignal>("MatchOffSignal");
    CrossContextSingletons::Register<RightUpSignal>("RightUpSignal");
    CrossContextSingletons::Register<RoleInitSignal>("RoleInitSignal");
    CrossContextSingletons::Register<SetCancelYuGouSignal>("SetCancelYuGouSignal");
    CrossContextSingletons::Register<SetMiniMapZoomSignal>("SetMiniMapZoomSignal");
    CrossContextSingletons::Register<SetTopUIHpSignal>("SetTopUIHpSignal");
    CrossContextSingletons::Register<SetTopUIIconSignal>("SetTopUIIconSignal");
    CrossContextSingletons::Register<SetTopUIReviveCDSignal>("SetTopUIReviveCDSignal");
    CrossContextSingletons::Register<OpenNoviceGuideSign>("OpenNoviceGuideSign");
    CrossContextSingletons::Register<PlayerDeadSignal>("PlayerDeadSignal");
}

bool g_defaultsAdded = false;

void EnsureDefaults() {
    if (g_defaultsAdded) return;
    // Set before AddDefaults, because each Register in there calls back into EnsureDefaults; set
    // afterwards, the two would call each other without end.
    g_defaultsAdded = true;
    AddDefaults();
}

}  // namespace

// A function-local static is built on first use, so a static initialiser in another source file
// can register before this file's own globals are set up.
std::vector<CrossContextSingletons::Entry>& CrossContextSingletons::entries() {
    static std::vector<Entry> list;
    return list;
}

void CrossContextSingletons::Register(std::string name, BindFn bind) {
    EnsureDefaults();
    auto& list = entries();
    for (Entry& e : list) {
        if (e.name == name) {
            // Replacing in place keeps the entry's position, so the binding order stays as it was
            // first registered.
            e.bind = std::move(bind);
            return;
        }
    }
    list.push_back({std::move(name), std::move(bind)});
}

// Runs what the list holds at this moment. A later Register does not reach a binder that has been
// through here already.
void CrossContextSingletons::BindAll(InjectionBinder& binder) {
    EnsureDefaults();
    for (const Entry& e : entries()) e.bind(binder);
}

bool CrossContextSingletons::Has(std::string_view name) {
    EnsureDefaults();
    const auto& list = entries();
    return std::any_of(list.begin(), list.end(), [name](const Entry& e) { return e.name == name; });
}

// Names are compared exactly, so an entry registered under a different spelling still counts as
// missing.
const std::vector<std::string>& CrossContextSingletons::ExpectedNames() {
    static const std::vector<std::string> names = {
        // models
        "RoleInformation", "RoomInformation",
        // scene change
        "LoadSceneSignal",
        // lobby requests
        "BuildUpgradeRequestSignal", "ConnectServerRequestSignal", "CrewAddRequestSignal",
        "CrewDataRequestSignal", "CrewRefreshRequestSignal", "CrewRemoveRequestSignal",
        "CrewUpdateRequestSignal", "ExitMatchRequestSignal", "GameOverRequestSignal", "SendChatRequestSignal",
        "SetNoviceStatusRequestSignal",
        // lobby responses and pushes
        "ConnectServerResponseSignal", "CheckOnlineResponseSignal", "MatchConfirmResultResponseSignal",
        "MatchConfirmStatusResponseSignal", "MatchRoomNumberResponseSignal", "MatchWaitConfirmResponseSignal",
        "QiuckMatchResponseSignal", "ReceiveChatResponseSignal",
        // harbour screens
        "ChangeCoinSignal", "ChangeRoleInfoSignal", "DrunkeryInitSignal", "MatchOffSignal",
        "MenuCoinAddSignal", "MenuCoinStateSignal", "UpdateRoomInfoSignal",
        // battle screens
        "Kill_TipSignal", "PlayerDeadSignal", "RightUpSignal", "RoleInitSignal", "SetCancelYuGouSignal",
        "SetMiniMapZoomSignal", "SetRecommendSignal", "SetRecommendlistSignal", "SetTopUIHpSignal",
        "SetTopUIIconSignal", "SetTopUIReviveCDSignal",
        // tutorial
        "OpenNoviceGuideSign"};
    return names;
}

// The result follows the table's order. With just the defaults, 17 of the 41 names are registered
// and 24 come back.
std::vector<std::string> CrossContextSingletons::MissingNames() {
    std::vector<std::string> out;
    for (const std::string& n : ExpectedNames())
        if (!Has(n)) out.push_back(n);
    return out;
}

void CrossContextSingletons::ResetToDefaults() {
    entries().clear();
    // Cleared together with the list; otherwise EnsureDefaults would return at once and leave the
    // list empty.
    g_defaultsAdded = false;
    EnsureDefaults();
}

}  // namespace naval
