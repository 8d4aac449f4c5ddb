#pragma once

// The vision eyes of a battle, by index (from 0 in each battle). Every logic
// step, as the last world tick, each eye checks its end on the combat clock;
// an expired eye leaves the registry in that step. The capture-point
// functions create and delete eyes. One instance per battle.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/objects/vision/Eyes.h"

namespace naval {

class StateHasher;

class EyesMgr {
  public:
    static EyesMgr& GetInstance();
    static EyesMgr* CurrentInstance();
    // Destroys every eye and drops the instance (battle end).
    static void Clear();

    // An eye at the engine position of camp `own` for `ntime` ms revealing within fRange: its
    // index, or -1 (nothing made) for a lifetime below 1, a range of 0 or less, or a template.
    int32_t CreatEyes(float pos_x, float pos_y, float pos_z, WarRoleOwn own, int32_t ntime, float fRange,
                      bool useTemplate = false);
    void Logic();
    void DeleEyes(int32_t index);
    bool ChangeEyesOwn(int32_t index, WarRoleOwn NewOwn);
    // Destroys every eye; indices start at 0 again.
    void Release();

    const Eyes* GetEyes(int32_t index) const;
    size_t Count() const { return m_GrassDic.size(); }

    static void HashCurrent(StateHasher& h);
    void Hash(StateHasher& h) const;

  private:
    std::map<int32_t, std::unique_ptr<Eyes>> m_GrassDic;
    // The indices walked by Logic: eyes may leave the registry during the walk.
    std::vector<int32_t> tempList;
    int32_t nindex = -1;
};

}  // namespace naval
