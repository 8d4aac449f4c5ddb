/*
 * Routes end reports by event id, GuideEventOver to the event factory and GuideEventDone to the
 * step driver, and holds the set-piece pointer without owning it.
 */
#include "ui/guide/GuideSeams.h"

#include "ui/guide/GuideEvent.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval {

namespace {
IGuideSetPieces* g_pieces = nullptr;
}

void GuideEventOver(int eventId) {
    GuideEventFactoryMgr::GetInstance().GuideEventFactoryOver(eventId);
}

void GuideEventDone(int eventId) {
    NoviceGuideMgr::HighlightDone(eventId);
}

IGuideSetPieces* GuideSeams::setPieces() {
    return g_pieces;
}

void GuideSeams::SetSetPieces(IGuideSetPieces* pieces) {
    g_pieces = pieces;
}

}  // namespace naval
