/*
 * Owns the eyes and makes and destroys them. CreatEyes announces an eye to the view, initialises
 * it and then stores it; Logic steps the stored eyes, and one that expires calls back into
 * DeleEyes and is gone before its step returns. DeleEyes and Release both tell the view before the
 * eye is destroyed.
 */
#include "battle/objects/vision/EyesMgr.h"

#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/vision/IVisionView.h"

namespace naval {

namespace {
std::unique_ptr<EyesMgr>& Slot() {
    static std::unique_ptr<EyesMgr> instance;
    return instance;
}
}  // namespace

EyesMgr& EyesMgr::GetInstance() {
    if (!Slot()) Slot() = std::make_unique<EyesMgr>();
    return *Slot();
}

EyesMgr* EyesMgr::CurrentInstance() {
    return Slot().get();
}

void EyesMgr::Clear() {
    if (Slot()) Slot()->Release();
    Slot().reset();
}

int32_t EyesMgr::CreatEyes(float pos_x, float pos_y, float pos_z, WarRoleOwn own, int32_t ntime, float fRange,
                           bool useTemplate) {
    // The negated comparison refuses a NaN range too; fRange <= 0.0f would be false for NaN and
    // let it through.
    if (ntime < 1 || !(fRange > 0.0f)) return -1;
    // No caller asks for a template eye; there is none to make.
    if (useTemplate) return -1;
    const int32_t index = ++nindex;
    auto eye = std::make_unique<Eyes>(index, pos_x, pos_y, pos_z);
    // Init already switches the revealer for this index, so the view has to know the eye first.
    IVisionView::Current().EyeCreated(index, pos_x, pos_y, pos_z, fRange);
    if (!eye->Init(fRange, ntime, own)) {
        IVisionView::Current().EyeRemoved(index);
        return -1;
    }
    m_GrassDic.emplace(index, std::move(eye));
    BattleCensus::Note(CensusCount::EyesPlaced);
    return index;
}

void EyesMgr::Logic() {
    tempList.clear();
    for (const auto& [index, eye] : m_GrassDic) tempList.push_back(index);
    // An expiring eye erases its own map entry, which would invalidate an iterator held on it. The
    // walk therefore uses copied indices and looks each one up again, in ascending order.
    for (const int32_t index : tempList) {
        const auto it = m_GrassDic.find(index);
        if (it != m_GrassDic.end()) it->second->Logic();
    }
}

void EyesMgr::DeleEyes(int32_t index) {
    const auto it = m_GrassDic.find(index);
    if (it == m_GrassDic.end()) return;
    IVisionView::Current().EyeRemoved(index);
    m_GrassDic.erase(it);
}

bool EyesMgr::ChangeEyesOwn(int32_t index, WarRoleOwn NewOwn) {
    const auto it = m_GrassDic.find(index);
    if (it == m_GrassDic.end()) return false;
    it->second->SetOwn(NewOwn);
    return true;
}

void EyesMgr::Release() {
    for (const auto& [index, eye] : m_GrassDic) IVisionView::Current().EyeRemoved(index);
    m_GrassDic.clear();
    tempList.clear();
    nindex = -1;
}

const Eyes* EyesMgr::GetEyes(int32_t index) const {
    const auto it = m_GrassDic.find(index);
    return it != m_GrassDic.end() ? it->second.get() : nullptr;
}

void EyesMgr::HashCurrent(StateHasher& h) {
    h.Scope("eyes");
    if (const EyesMgr* mgr = CurrentInstance()) {
        mgr->Hash(h);
        return;
    }
    // With no instance an empty temporary is hashed, so the result equals that of a fresh or
    // released manager and hashing creates none.
    EyesMgr().Hash(h);
}

void EyesMgr::Hash(StateHasher& h) const {
    h.Label("m_GrassDic");
    h.Add(nindex);
    h.Add(static_cast<uint64_t>(m_GrassDic.size()));
    for (const auto& [index, eye] : m_GrassDic) eye->Hash(h);
}

}  // namespace naval
