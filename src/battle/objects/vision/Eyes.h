#pragma once

#include <cstdint>

#include "battle/objects/vision/RoleSightData.h"
#include "foundation/tables/WarRoleOwn.h"

namespace naval {

class StateHasher;

// A vision eye: a point that reveals the fog of war around it for a time of
// combat. Only the eye's own camp sees its fog on screen; it takes no part in
// team vision. The scene object and revealer are the view's (IVisionView).
class Eyes {
  public:
    // The lifetime that never ends.
    static constexpr int32_t kForever = 2147483647;

    // At the engine position (x, y, z); the battle plane takes x and z.
    Eyes(int32_t index, float x, float y, float z);

    // False for a negative range. The end time saturates rather than wrap past the largest time.
    bool Init(float range, int32_t time, WarRoleOwn own);
    // A new camp: the revealer shows exactly for the local player's camp.
    void SetOwn(WarRoleOwn own);
    void AddSightSign();
    // With bDeleThis the eye leaves its manager (and is destroyed with it).
    void DeleSightSign(bool bDeleThis);
    // Once per logic step on the combat clock.
    void Logic();

    float GetEyesRange() const { return m_Range; }
    WarRoleOwn GetOwn() const { return m_Own; }
    bool Over() const { return bOver; }
    int32_t EndTime() const { return m_nEndTime; }

    void Hash(StateHasher& h) const;

    WarRoleOwn m_Own = WarRoleOwn::Neutral;
    float m_Range = 0.0f;
    int32_t m_nCurUerTime = 0;
    int32_t m_nEndTime = 0;
    int32_t m_time = 0;
    RoleSightData date;
    bool bOver = false;
    int32_t nIndex = -1;
    bool btimeMax = false;

  private:
    float x_, y_, z_;
};

}  // namespace naval
