#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class HPLineItem;

// The ticks across an overhead health bar: one for every 500 points of the
// unit's maximum health, so a player reads a unit's total health at a glance.
// It redraws only when the maximum health it is given changes.
class HPLine final : public Component {
  public:
    static constexpr float smallScale = 500.0f;
    static constexpr float bigScale = 5000.0f;
    // Length of the bar in the bar's local units.
    static constexpr float viewLength = 184.0f;
    static constexpr float smallMinInterval = 3.0f;

    // The maximum health the ticks are drawn for; -1 when none are.
    float nowHp = -1.0f;
    // The ticks in use, left to right.
    std::vector<HPLineItem*> linelist;

    void ShowLine();
    void Show(float maxHp);
    void Hide();
    // One tick per 500 health at spacing d.
    void SetItem1(std::vector<HPLineItem*>& list, int n, float d);
    void Creat1(std::vector<HPLineItem*>& list, int n, float d);
    // Two levels: a tall tick every 5000 health; at tight spacing every second small one.
    void SetItem(std::vector<HPLineItem*>& list, int n, float d);
    void Creat(std::vector<HPLineItem*>& list, int n, float d);

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    // Brings the list to exactly n ticks, taking and ending ticks at its end.
    static void Resize(std::vector<HPLineItem*>& list, int n);
};

}  // namespace naval
