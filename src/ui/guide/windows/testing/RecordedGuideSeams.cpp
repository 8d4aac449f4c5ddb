/*
 * Records the guide's ending calls as text in a shared list and lets a test react to the done
 * call. The list, the callback and the set-piece pointer outlive a single test, so Reset clears
 * all three.
 */
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

#include "ui/guide/GuideSeams.h"

namespace naval {

namespace testing {

std::vector<std::string>& RecordedGuideSeams::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> RecordedGuideSeams::Take() {
    std::vector<std::string> c;
    // The swap empties the shared list, so the next Take returns only later calls.
    c.swap(Calls());
    return c;
}

std::function<void(int)>& RecordedGuideSeams::OnDone() {
    static std::function<void(int)> fn;
    return fn;
}

void RecordedGuideSeams::Reset() {
    Calls().clear();
    OnDone() = nullptr;
    GuideSeams::SetSetPieces(nullptr);
}

}  // namespace testing

namespace {
IGuideSetPieces* g_pieces = nullptr;
}

void GuideEventOver(int eventId) {
    testing::RecordedGuideSeams::Calls().push_back("over " + std::to_string(eventId));
}

void GuideEventDone(int eventId) {
    testing::RecordedGuideSeams::Calls().push_back("done " + std::to_string(eventId));
    // Runs a copy of the callback, which may therefore replace or clear OnDone while it runs.
    if (auto fn = testing::RecordedGuideSeams::OnDone()) fn(eventId);
}

IGuideSetPieces* GuideSeams::setPieces() {
    return g_pieces;
}
void GuideSeams::SetSetPieces(IGuideSetPieces* pieces) {
    g_pieces = pieces;
}

}  // namespace naval
