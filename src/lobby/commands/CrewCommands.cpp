/*
 * Handles the tavern replies after the server has answered. Refresh, hire and dismiss go through
 * TakeCoin, which stores and announces the new coin total before anything else here happens; the
 * data and line-up replies carry no payment and are just logged.
 */
#include "lobby/commands/CrewCommands.h"

#include <string>

#include "foundation/CustomEventE.h"
#include "foundation/MetrovaMgr.h"

namespace naval {

void CrewDataResponseCommand::Execute() {
    if (const lobby::CrewDataRes* reply = Reply())
        Debug::Log("CrewDataResponseCommand TavernCrews.Count:" + std::to_string(reply->taverncrews_size()));
}

void CrewRefreshResponseCommand::Execute() {
    const lobby::CrewRefreshRes* reply = TakeCoin();
    // Null means no reply or no role model; in both cases no coin was written, so no event is
    // reported either.
    if (reply == nullptr) return;
    Debug::Log("CrewRefreshResponseCommand  RefreshCount:" + std::to_string(reply->refreshcount()) +
               ",TavernCrews.Coun:" + std::to_string(reply->taverncrews_size()));
    MetrovaMgr::OnEvent(CustomEventE::Event_coinRefreshCard);
}

void CrewAddResponseCommand::Execute() {
    // TakeCoin is called for its effect as well as its result, so the purchase event follows the
    // coin update.
    if (TakeCoin() != nullptr) MetrovaMgr::OnEvent(CustomEventE::Event_BuyCard);
}

void CrewRemoveResponseCommand::Execute() {
    if (const lobby::CrewRemoveRes* reply = TakeCoin())
        Debug::Log("CrewRemoveResponseCommand AllCrews.Length:" + std::to_string(reply->allcrews_size()));
}

void CrewUpdateResponseCommand::Execute() {
    const lobby::CrewUpdateRes* reply = Reply();
    if (reply == nullptr) return;
    // A reply with fewer than two attribute totals shows the missing ones empty.
    auto attr = [reply](int i) { return i < reply->totalattr_size() ? reply->totalattr(i) : std::string(); };
    Debug::Log("CrewUpdateResponseCommand  Groups.Count [" + std::to_string(reply->groups_size()) +
               "],CrewUpdateRes.TotalAttr:" + attr(0) + "," + attr(1));
}

}  // namespace naval
