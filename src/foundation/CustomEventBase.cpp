/*
 * Sends an analytics event with the values collected for its keys.
 */
#include "foundation/CustomEventBase.h"

#include "foundation/CustomEventKeyMgr.h"
#include "foundation/MetrovaMgr.h"
#include "platform/analytics/AnalyticsService.h"

namespace naval {

void CustomEventBase::CollectInformationToMetrova() {
    if (EventId == CustomEventE::Event_Null) return;
    dic = nullptr;
    if (KeysList.empty()) return;
    // Get removes the values from the store, even when no service takes them.
    dic = CustomEventKeyMgr::Get(KeysList);
    if (analytics::AnalyticsService* s = MetrovaMgr::Service()) s->OnEvent(NameOf(EventId), dic);
}

}  // namespace naval
