#pragma once

// A progress point: while heroes of one camp alone stand in its circle a
// counter runs from 0 to 100 on the combat clock, and at 100 the point changes
// hands and its functions are made for the new owner.

#include <climits>
#include <cstdint>

#include "battle/objects/capture/OccupyPointBase.h"
#include "battle/objects/capture/OccupyPointServices.h"

namespace naval {

class OccupyPoint_CD final : public OccupyPointBase {
  public:
    OccupyPointType Kind() const override { return OccupyPointType::Progress; }

    void Init(const OccupyPointTableItem& row) override;
    void Logic() override;
    void SetSign(int32_t progress) override;
    void Release() override;
    void Hash(StateHasher& h) const override;

    int32_t progress() const { return _progress; }
    void SetProgress(int32_t value);

    // The interval between ticks for a need time: need time / (100 / delta); 0 below 1 ms.
    static int32_t LogicTimeFor(int32_t needTime, int32_t deltaProgress);

    int32_t m_FunctionActivationTime = INT_MAX;
    int32_t _progress = 0;
    int32_t deltaProgress = 1;
    int32_t m_nCurTime = -1;
    int32_t LogicTime = 0;
    ProgressDirection NowPD = ProgressDirection::Null;
    ProgressDirection oldPD = ProgressDirection::Null;

  private:
    void Captured();
};

}  // namespace naval
