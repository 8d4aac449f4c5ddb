/*
 * Keeps one pointer per hook, which starts at a static do-nothing object and never becomes null:
 * the setters turn a null argument back into that object. The getters can therefore dereference
 * without a check, and callers need not ask whether a layer is installed.
 */
#include "app/AppHooks.h"

namespace naval {

namespace {

class NoGuide final : public INoviceGuide {
  public:
    void AddGuideList(const std::string&) override {}
};

class NoAdvance final : public ILoadingAdvance {
  public:
    void SetAdvanceInfo(const std::string&) override {}
    // Zero means no roles are left to make, so a wait for the count to run out ends at once.
    int GetAdvanceNum() override { return 0; }
    void ToDo() override {}
};

class NoHarbour final : public IHarbourStart {
  public:
    void AutoOpenDrunkery() override {}
};

NoGuide g_noGuide;
NoAdvance g_noAdvance;
NoHarbour g_noHarbour;
INoviceGuide* g_guide = &g_noGuide;
ILoadingAdvance* g_advance = &g_noAdvance;
IHarbourStart* g_harbour = &g_noHarbour;

}  // namespace

INoviceGuide& AppHooks::guide() {
    return *g_guide;
}
void AppHooks::SetGuide(INoviceGuide* guide) {
    g_guide = guide ? guide : &g_noGuide;
}

ILoadingAdvance& AppHooks::advance() {
    return *g_advance;
}
void AppHooks::SetAdvance(ILoadingAdvance* advance) {
    g_advance = advance ? advance : &g_noAdvance;
}

IHarbourStart& AppHooks::harbour() {
    return *g_harbour;
}
void AppHooks::SetHarbour(IHarbourStart* harbour) {
    g_harbour = harbour ? harbour : &g_noHarbour;
}

void AppHooks::Reset() {
    g_guide = &g_noGuide;
    g_advance = &g_noAdvance;
    g_harbour = &g_noHarbour;
}

}  // namespace naval
