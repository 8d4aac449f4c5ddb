/*
 * Shows one kill or capture tip at a time and takes it down when its combat time has run out.
 * SetKillTip, called directly or through the signal, stores both roles as indices, opens the
 * window and sets the end time. ShowKillTip then looks the roles up again and fills either the
 * hero layout or the capture layout. Update watches the end time and starts the panel's closing
 * fade, and the panel's close event leads to CloseOver, which hides the window.
 */
#include "ui/battle/team/Kill_TipMediator.h"

#include "app/windows/AnimaColorA.h"
#include "app/windows/UIManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/battle/team/Kill_TipView.h"
#include "ui/battle/team/TeamSignals.h"

namespace naval {

void Kill_TipMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(pKill_TipSignal);
}

void Kill_TipMediator::OnRegister() {
    if (view == nullptr) return;
    // init looks up panelBg, so it has to run before the close listener is attached below.
    view->init();
    if (pKill_TipSignal != nullptr)
        tip_ =
            pKill_TipSignal->AddListener([this](WarRole* const& k, WarRole* const& d) { SetKillTip(k, d); });
    if (view->panelBg != nullptr) closed_ = view->panelBg->onClose.AddListener([this] { CloseOver(); });
}

void Kill_TipMediator::OnRemove() {
    // Both listeners capture this mediator, so they are detached by their stored ids before it
    // goes away.
    if (pKill_TipSignal != nullptr) pKill_TipSignal->RemoveListener(tip_);
    if (view != nullptr && view->panelBg != nullptr) view->panelBg->onClose.RemoveListener(closed_);
    tip_ = closed_ = 0;
}

// Gives null for the index -1 that marks "no tip", so callers have to check the result.
WarRole* Kill_TipMediator::Role(int32_t index) const {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && index >= 0 ? registry->GetWarRole(index) : nullptr;
}

void Kill_TipMediator::SetKillTip(WarRole* killer, WarRole* victim) {
    if (killer == nullptr || victim == nullptr || view == nullptr) return;
    pStrike = killer->GetRoleIndex();
    pDead = victim->GetRoleIndex();
    bShow = true;
    if (fading_) {
        // The last tip's fade-out would hide this one at its end: stop it (leaving the object stops its
        // fades) and show the window afresh, fading in.
        fading_ = false;
        view->gameObject()->SetActive(false);
    }
    if (UIManager* windows = UIManager::Instance()) windows->ShowWindow<Kill_TipView>();
    // The end is an absolute time on the combat clock: a kill at 12000 ends at 15000, and a newer
    // one at 13000 moves the end to 16000.
    m_nEndTime = CommonFunc::GetNowTime() + m_time;
    ShowKillTip();
}

void Kill_TipMediator::ShowKillTip() {
    WarRole* killer = Role(pStrike);
    WarRole* victim = Role(pDead);
    if (killer == nullptr || victim == nullptr || view == nullptr) return;
    // The victim alone decides the layout: a capture point's role means a capture, and any other
    // role counts as a kill.
    const bool capture = victim->m_otherType == WarRoleOtherType::OtherType_OccupyPoint;
    if (view->Kill_Tip_Hero != nullptr) view->Kill_Tip_Hero->SetActive(!capture);
    if (view->Kill_Tip_Occupy != nullptr) view->Kill_Tip_Occupy->SetActive(capture);
    capture ? SetKillTipIcon_occ() : SetKillTipIcon();
}

bool Kill_TipMediator::SetIcon(Image* frame, Image* portrait, const WarRole& role) {
    const bool own = WarAPI::BSameWithPlaye(role.m_Own);
    if (frame != nullptr)
        frame->SetSprite(CommonFunc::LoadSprite(BianKuangAtlasPath, own ? "txkuangduiyou" : "txkuangdifang"));
    const ModelTableItem* row = ModelTableMgr::Instance().GetItem(role.GetRoleId());
    // A missing row and a row with an empty icon name are treated alike; the null test comes first
    // because the row is read after it.
    const bool found = row != nullptr && !row->Model_IconName.empty();
    // A role without a portrait shows an empty frame, never the previous tip's ship.
    if (portrait != nullptr)
        portrait->SetSprite(found ? CommonFunc::LoadSprite(TouXiangAtlasPath, row->Model_IconName) : nullptr);
    return found;
}

void Kill_TipMediator::SetKillTipIcon() {
    WarRole* killer = Role(pStrike);
    WarRole* victim = Role(pDead);
    if (killer == nullptr || victim == nullptr || view == nullptr) return;
    SetIcon(view->m_Icons[0].Image_Kuang, view->m_Icons[0].Image_Icon, *killer);
    SetIcon(view->m_Icons[1].Image_Kuang, view->m_Icons[1].Image_Icon, *victim);
}

// Only the capturer is needed here: its side relative to the player picks both the frame and the
// picture.
void Kill_TipMediator::SetKillTipIcon_occ() {
    WarRole* capturer = Role(pStrike);
    if (capturer == nullptr || view == nullptr) return;
    SetIcon(view->m_OccupyIcons.Image_Kuang, view->m_OccupyIcons.Image_Icon, *capturer);
    if (view->m_OccupyImg != nullptr)
        view->m_OccupyImg->SetSprite(CommonFunc::LoadSprite(
            occAtlasPath, WarAPI::BSameWithPlaye(capturer->m_Own) ? "zhandou_zhanling" : "zhandou_diushi"));
}

void Kill_TipMediator::Update() {
    if (!bShow || CommonFunc::GetNowTime() < m_nEndTime) return;
    // The indices are dropped while the pictures stay on the view, so the tip remains visible
    // during its fade.
    pStrike = pDead = -1;
    bShow = false;
    if (view != nullptr && view->panelBg != nullptr) {
        // Set before the fade starts, so a kill that arrives meanwhile makes SetKillTip cancel it.
        // Without a panel there is nothing to fade, and the window is hidden at once.
        fading_ = true;
        view->panelBg->ColorAnimaClose();
    } else {
        CloseOver();
    }
}

void Kill_TipMediator::CloseOver() {
    fading_ = false;
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && windows->IsOpen<Kill_TipView>()) windows->HideWindow<Kill_TipView>();
}

}  // namespace naval
