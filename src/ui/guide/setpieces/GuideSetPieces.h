#pragma once

#include "ui/guide/GuideSeams.h"

namespace naval {

// The tutorial battle's set pieces as the guide drives them. Every load of
// the tutorial scene starts them afresh, so a second tutorial in one process
// finds its own scene's objects and roles.
class GuideSetPieces final : public IGuideSetPieces {
  public:
    // Installs the set pieces for the guide and the fresh start of every tutorial scene.
    static void Register();
    static GuideSetPieces& Instance();
    // What every new tutorial run does (also for tests).
    static void NewRun();

    void ShowOrHideFengQiang(const NoviceGuideItem& row) override;
    void ReleaseWalls() override;
    void CreatSoldie(const NoviceGuideItem& row) override;
    int ShowPathSign(int roleIndex, int targetIndex, int eventId) override;
    void DestroyPathSign(int sign) override;
    int AddWarSituation() override;
    bool HasWarSituation(int watcher) const override;
    void ShowSignAndRecord(int watcher, int kind, int range) override;
    void StartCheck(int watcher, int eventId) override;
    void DestroyWarSituation(int watcher) override;
    void HoldBases(bool hold) override;
};

}  // namespace naval
