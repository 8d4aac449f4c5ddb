/*
 * Keeps the rows still waiting to be played and the time Init ran; Logic plays and drops those
 * whose delay has passed. Init must run first, since it fills the list and sets the start time.
 */
#include "foundation/audio/NarratorMgr.h"

#include <algorithm>

#include "foundation/CommonFunc.h"
#include "foundation/audio/GameMusicMgr.h"

namespace naval {

NarratorMgr& NarratorMgr::GetInstance() {
    static NarratorMgr instance;
    return instance;
}

void NarratorMgr::Init() {
    m_pNarratorList.clear();
    if (const auto& rows = SoundServices::Instance().narratorRows) {
        for (const NarratorRow& r : rows()) {
            // The first row with a given Key wins; later duplicates are dropped.
            const bool listed = std::any_of(m_pNarratorList.begin(), m_pNarratorList.end(),
                                            [&](const NarratorRow& x) { return x.Key == r.Key; });
            if (!listed) m_pNarratorList.push_back(r);
        }
    }
    m_nCurTime = CommonFunc::GetNowTime(0);
}

void NarratorMgr::Logic() {
    const int now = CommonFunc::GetNowTime(0);
    for (auto it = m_pNarratorList.begin(); it != m_pNarratorList.end();) {
        // Started at 1000, a row with time 500 plays on the first call at 1500 or later.
        if (now - m_nCurTime >= it->NarratorTable_Time) {
            PlayRow(*it);
            it = m_pNarratorList.erase(it);
        } else {
            ++it;
        }
    }
}

void NarratorMgr::PlayRow(const NarratorRow& row) {
    if (row.NarratorTable_Type == 1) GameMusicMgr::effect(row.NarratorTable_ID);
}

void NarratorMgr::Release() {
    m_pNarratorList.clear();
    m_nCurTime = -1;
}

}  // namespace naval
