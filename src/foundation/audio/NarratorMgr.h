#pragma once

#include <deque>

#include "foundation/audio/SoundServices.h"

namespace naval {

// Plays the narrator lines of the battle at their times after its start.
class NarratorMgr {
  public:
    static NarratorMgr& GetInstance();

    void Init();
    void Logic();
    void PlayRow(const NarratorRow& row);
    void Release();

    std::deque<NarratorRow> m_pNarratorList;
    int m_nCurTime = -1;
};

}  // namespace naval
