/*
 * Shows a text tip for a skill or a buff and sizes it to its text. ToWait records a request and
 * when it is due; Show, polled from Update, waits for that time, then places the tip, fills it
 * through SetInfo and activates it. SetInfo chooses the width, and SetDescField applies it and
 * derives the height from the description. Hide cancels a waiting request as well as closing an
 * open tip.
 */
#include "ui/battle/buffs/DescTipView.h"

#include <algorithm>

#include "app/windows/CorvaneExtensions.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/roles/WarAPI.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/buffs/SkillTipText.h"

namespace naval {

void DescTipView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DescTipView>("DescTipView")
        .Field("Obj", &DescTipView::Obj)
        .Field("BgImg", &DescTipView::BgImg)
        .Field("Info", &DescTipView::Info)
        .Field("NameText", &DescTipView::NameText)
        .Field("CdText", &DescTipView::CdText)
        .Field("Desc", &DescTipView::Desc)
        .Field("heightD_Value", &DescTipView::heightD_Value)
        .Field("widthMin_Value", &DescTipView::widthMin_Value)
        .Field("widthMax_Value", &DescTipView::widthMax_Value)
        .Field("widthD_Value", &DescTipView::widthD_Value)
        .Field("ChangeCDPosition", &DescTipView::ChangeCDPosition);
}

// There is one request slot, so a newer call replaces a request still waiting and restarts its
// time.
void DescTipView::ToWait(int32_t id, int32_t lv, DescType type, Vector3 pos, bool ignore) {
    _id = id;
    _lv = lv;
    _type = type;
    _pos = pos;
    const float now = Time::realtimeSinceStartup();
    // Only a skill without ignore is delayed: asked for at 10.0 it is due at 12.0. Anything else
    // is due now and appears at the next Show.
    _showTime = ignore || type != DescType::Skill ? now : now + _delayTime;
    _waitToShow = true;
}

void DescTipView::Show() {
    if (!_waitToShow || Time::realtimeSinceStartup() < _showTime) return;
    transform()->SetPosition(_pos);
    SetInfo();
    if (Obj != nullptr) Obj->SetActive(true);
    _waitToShow = false;
}

bool DescTipView::Shown() const {
    return Obj != nullptr && Obj->activeSelf();
}

void DescTipView::SetInfo() {
    std::string name, cd, desc;
    if (_type == DescType::Buff) {
        const TAction::Buff* buff = BuffManager::Instance().GetBuffInfo(_id);
        if (buff == nullptr) return;
        name = buff->Name.str();
        // Duration is in milliseconds, so 5000 is passed on as 5 seconds; a negative one marks a
        // buff without an end.
        cd = buff->Duration < 0
                 ? "持续存在"
                 : "持续：" + SkillTipText::General(static_cast<float>(buff->Duration) / 1000.0f) + "秒";
        desc = buff->Desc.str();
    } else if (_type == DescType::Skill) {
        const SkillTipText t = SkillTipText::Read(_id, _lv, WarAPI::Protagonist);
        if (!t.found) return;
        name = t.name;
        cd = SkillTipText::CdLine(t.cd);
        desc = t.desc;
    }
    if (NameText != nullptr) NameText->SetText(name);
    if (CdText != nullptr) CdText->SetText(cd);
    if (Desc != nullptr) Desc->SetText(desc);
    const float pref = Desc != nullptr ? Desc->preferredWidth() : 0.0f;
    // With the default limits, a preferred width of 500 gives 540, 300 gives 340 and is raised to
    // 400, and 700 is cut to 600. The limits are registered fields, and std::clamp needs the
    // minimum to be no greater than the maximum.
    SetDescField(std::clamp(pref + static_cast<float>(widthD_Value), static_cast<float>(widthMin_Value),
                            static_cast<float>(widthMax_Value)));
}

// Takes the full tip width, margin included. Widths are set before the height is read, because the
// preferred height of wrapped text depends on the width it wraps to.
void DescTipView::SetDescField(float w) {
    const float d = static_cast<float>(widthD_Value);
    if (BgImg != nullptr) CorvaneExtensions::SetWidth(BgImg->rectTransform(), w);
    if (Info != nullptr) CorvaneExtensions::SetWidth(Info, w);
    RectTransform* descRect = Desc != nullptr ? Desc->rectTransform() : nullptr;
    if (descRect != nullptr) CorvaneExtensions::SetWidth(descRect, w - d);
    if (ChangeCDPosition && CdText != nullptr) {
        // The time line sits w - d from the tip's left edge; a parent pivoted anywhere but its left
        // edge would otherwise push the line out of the tip as it widens.
        Transform* parent = CdText->transform()->parent();
        const RectTransform* frame =
            parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        // Read after the widths are set, so a parent resized above gives its new edge. A centred
        // parent 540 wide has its left edge at -270, which puts the line at -270 + 540 - 40 = 230.
        const float left = frame != nullptr ? frame->rect().x : 0.0f;
        CorvaneExtensions::SetLocalPositionX(CdText->transform(), left + w - d);
    }
    const float h = Desc != nullptr ? Desc->preferredHeight() : 0.0f;
    const float hd = static_cast<float>(heightD_Value);
    // The frame is taller than the text by heightD_Value: a text height of 110 gives 200 at the
    // default 90.
    if (BgImg != nullptr) CorvaneExtensions::SetHeight(BgImg->rectTransform(), h + hd);
    if (Info != nullptr) CorvaneExtensions::SetHeight(Info, h + hd);
    if (descRect != nullptr) CorvaneExtensions::SetHeight(descRect, h);
}

void DescTipView::CheckBuffId(int32_t id) {
    // The type is compared too, because a skill may carry the same number as the buff. A match
    // also cancels a tip that is still waiting.
    if (_type == DescType::Buff && _id == id) Hide();
}

void DescTipView::Hide() {
    _waitToShow = false;
    if (Obj != nullptr) Obj->SetActive(false);
}

}  // namespace naval
