/*
 * Drives the visuals for swapping a skill: the panel describing the offered skill, the path
 * animation of a slot and the moving arrow pieces. ReplaceSkillView is given its mediator by Init,
 * is filled and opened by ShowSkillInfo, swaps its hint for the button in ShowBtn, and reports the
 * choice back through the mediator in OnConfirm. ReplaceAnimal gathers lines and points from its
 * child objects and runs one tween per line. ArrowLine passes a single on or off state to its
 * SkillLine pieces, which then move themselves in Update.
 */
#include "ui/battle/skills/ReplaceSkillParts.h"

#include <algorithm>

#include "app/windows/CorvaneExtensions.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/buffs/SkillTipText.h"
#include "ui/battle/skills/NRightDownMediator.h"

namespace naval {

// ---- ReplaceSkillView -------------------------------------------------------------------------

void ReplaceSkillView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ReplaceSkillView>("ReplaceSkillView")
        .Field("Obj", &ReplaceSkillView::Obj)
        .Field("IconImg", &ReplaceSkillView::IconImg)
        .Field("BgImg", &ReplaceSkillView::BgImg)
        .Field("InfoRect", &ReplaceSkillView::InfoRect)
        .Field("NameText", &ReplaceSkillView::NameText)
        .Field("CdText", &ReplaceSkillView::CdText)
        .Field("DescText", &ReplaceSkillView::DescText)
        .Field("Tip", &ReplaceSkillView::Tip)
        .Field("ConfirmBtn", &ReplaceSkillView::ConfirmBtn)
        .Field("heightD_Value", &ReplaceSkillView::heightD_Value)
        .Field("widthMin_Value", &ReplaceSkillView::widthMin_Value)
        .Field("widthMax_Value", &ReplaceSkillView::widthMax_Value)
        .Field("widthD_Value", &ReplaceSkillView::widthD_Value);
}

// Brings the panel to its resting state: hidden, with the hint on and the confirm button off, so
// that the next opening begins without a chosen slot.
void ReplaceSkillView::Init(NRightDownMediator* rd) {
    _rd = rd;
    if (ConfirmBtn != nullptr) ConfirmBtn->SetActive(false);
    if (Tip != nullptr) Tip->SetActive(true);
    ViewState(false);
}

void ReplaceSkillView::Start() {
    if (ConfirmBtn != nullptr) UIButtonTrigger::Get(ConfirmBtn)->onClick = [this](GameObject*) { OnConfirm(); };
}

void ReplaceSkillView::OnDestroy() {
    UIView::OnDestroy();
    // The handler set in Start captures this view, so it is removed while the button still exists;
    // a button destroyed earlier is left untouched.
    if (ConfirmBtn != nullptr && !ConfirmBtn->IsDestroyed())
        if (auto* t = ConfirmBtn->GetComponent<UIButtonTrigger>()) t->onClick = nullptr;
}

void ReplaceSkillView::ViewState(bool show) {
    if (Obj != nullptr) Obj->SetActive(show);
}

bool ReplaceSkillView::Shown() const {
    return Obj != nullptr && Obj->activeSelf();
}

// Without a hero, without his experience data or without a row for the id, it returns before
// touching anything, so the panel keeps its former content and visibility.
void ReplaceSkillView::ShowSkillInfo(int32_t id) {
    const WarRole* hero = WarAPI::Protagonist;
    if (hero == nullptr || !hero->HasExp()) return;
    const SkillTipText t = SkillTipText::Read(id, hero->Level(), nullptr);
    if (!t.found) return;
    // A row without a stage row still names the skill; the cooldown line says nothing then.
    if (IconImg != nullptr && !t.icon.empty()) IconImg->SetSprite(UIManager::loadSprite(t.icon, "Store"));
    if (NameText != nullptr) NameText->SetText(t.name);
    if (CdText != nullptr) CdText->SetText(t.icon.empty() ? std::string() : SkillTipText::CdLine(t.cd));
    if (DescText != nullptr) DescText->SetText(t.desc);
    SetDescField();
    ViewState(true);
}

// Fits the panel to the description. With the default values, a preferred text width of 200 gives
// 200 + 30 = 230, raised to 300, and the text gets 300 - 30 = 270; a width of 600 gives 630, cut
// to 500, and the text gets 470. The clamp needs widthMin_Value to be no greater than
// widthMax_Value.
void ReplaceSkillView::SetDescField() {
    if (DescText == nullptr) return;
    const float w = std::clamp(DescText->preferredWidth() + static_cast<float>(widthD_Value),
                               static_cast<float>(widthMin_Value), static_cast<float>(widthMax_Value));
    const float h = DescText->preferredHeight();
    if (BgImg != nullptr) CorvaneExtensions::SetWidth(BgImg->rectTransform(), w);
    if (InfoRect != nullptr) CorvaneExtensions::SetWidth(InfoRect, w);
    CorvaneExtensions::SetWidth(DescText->rectTransform(), w - static_cast<float>(widthD_Value));
    // The background and the info area are taller than the text by heightD_Value: a text height of
    // 100 makes them 180 with the default 80.
    if (BgImg != nullptr) CorvaneExtensions::SetHeight(BgImg->rectTransform(), h + static_cast<float>(heightD_Value));
    if (InfoRect != nullptr) CorvaneExtensions::SetHeight(InfoRect, h + static_cast<float>(heightD_Value));
    CorvaneExtensions::SetHeight(DescText->rectTransform(), h);
}

void ReplaceSkillView::ShowBtn() {
    if (ConfirmBtn != nullptr) ConfirmBtn->SetActive(true);
    if (Tip != nullptr) Tip->SetActive(false);
}

void ReplaceSkillView::OnConfirm() {
    // The mediator is told first; the lines after it only restore the state that Init sets up.
    if (_rd != nullptr) _rd->ConfirmReplace();
    if (ConfirmBtn != nullptr) ConfirmBtn->SetActive(false);
    if (Tip != nullptr) Tip->SetActive(true);
    ViewState(false);
}

// ---- ReplaceAnimal ----------------------------------------------------------------------------

std::vector<Vector3> PathAnim::PointPos() {
    // World positions are read once and kept, so points that move later do not change the path.
    // Null points are skipped, and while the result is empty the next call tries again.
    if (pos_.empty())
        for (RectTransform* p : points)
            if (p != nullptr) pos_.push_back(p->transform()->position());
    return pos_;
}

void ReplaceAnimal::RegisterType() {
    ComponentRegistry::Instance().Register<ReplaceAnimal>("ReplaceAnimal");
}

void ReplaceAnimal::Awake() {
    UIView::Awake();
    // Lists that are already filled are kept, so the children are not added a second time.
    if (!anims.empty()) return;
    for (size_t i = 0; i < transform()->childCount(); ++i) {
        Transform* child = transform()->GetChild(i);
        PathAnim a;
        for (size_t j = 0; j < child->childCount(); ++j) {
            GameObject* go = child->GetChild(j)->gameObject();
            if (go->name() == "line")
                a.line = go;
            else if (auto* rt = go->GetComponent<RectTransform>())
                a.points.push_back(rt);
        }
        // A child without a "line" object has nothing to move and is dropped, whatever points it
        // holds. The points keep the order of the children, which is the order the path runs
        // through them.
        if (a.line != nullptr) anims.push_back(std::move(a));
    }
}

void ReplaceAnimal::Play() {
    for (PathAnim& a : anims) {
        // A replay may come while the last run is still going; ending that one first keeps two
        // tweens from moving the same line.
        a.tween.Kill();
        if (a.line == nullptr) continue;
        if (!a.line->activeInHierarchy()) a.line->SetActive(true);
        // The completion callback captures this plain pointer rather than the PathAnim, so it does
        // not depend on where the vector keeps its elements.
        GameObject* line = a.line;
        a.tween = Tweens::Path(line->transform(), a.PointPos(), 0.5f, Tweens::PathType::CatmullRom, 10)
                      .SetTarget(this)
                      .OnComplete([line] {
                          if (line->activeSelf()) line->SetActive(false);
                      });
    }
}

void ReplaceAnimal::OnDestroy() {
    UIView::OnDestroy();
    // The tweens move objects of this slot and target this view, so none may run on after it is
    // destroyed.
    for (PathAnim& a : anims) a.tween.Kill();
}

// ---- Arrow lines --------------------------------------------------------------------------------

void SkillLine::RegisterType() {
    ComponentRegistry::Instance()
        .Register<SkillLine>("SkillLine")
        .Field("LineType", &SkillLine::LineType)
        .Field("Positive", &SkillLine::Positive)
        .Field("Speed", &SkillLine::Speed);
}

// Stopping only freezes the piece where it is and tints it gray; the angle or texture offset is
// kept, and the next start goes on from there. A LineType other than 1 or 2 changes no colour.
void SkillLine::MoveState(bool on) {
    _run = on;
    const Color c = on ? _white : _gray;
    if (LineType == 2) {
        if (_rawImg == nullptr) _rawImg = gameObject()->GetComponent<RawImage>();
        if (_rawImg != nullptr) _rawImg->SetColor(c);
    } else if (LineType == 1) {
        if (auto* img = gameObject()->GetComponent<Image>()) img->SetColor(c);
    }
}

void SkillLine::Update() {
    if (Engine::FramesUnseen()) {
        QuietWhileUnseen();
        return;
    }
    if (!_run) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: Speed 20 and a
    // frame of 0.05 s give a step of 1, or -1 when Positive is false. Type 2 adds it to the
    // texture offset, type 1 to the angle.
    const float step = Speed * Time::deltaTime() * (Positive ? 1.0f : -1.0f);
    if (LineType == 2) {
        if (_rawImg == nullptr) _rawImg = gameObject()->GetComponent<RawImage>();
        if (_rawImg != nullptr) {
            Rect r = _rawImg->uvRect();
            r.x += step;
            _rawImg->SetUvRect(r);
        }
    } else if (LineType == 1) {
        if (_rect == nullptr) _rect = gameObject()->GetComponent<RectTransform>();
        // The angle is summed here from zero and not read back from the transform, so the first
        // step replaces any rotation the template gave the piece.
        _eulerZ += step;
        if (_rect != nullptr) _rect->transform()->SetLocalEulerAngles({0.0f, 0.0f, _eulerZ});
    }
}

void ArrowLine::RegisterType() {
    ComponentRegistry::Instance().Register<ArrowLine>("ArrowLine");
}

void ArrowLine::Start() {
    if (!_lines.empty()) return;
    // Its own pieces and those below it (the template puts them under the line).
    gameObject()->GetComponentsInChildren(_lines, true);
}

void ArrowLine::MoveState(bool on) {
    // A slot can be switched before Start has run, so the pieces are collected here if needed;
    // Start then finds the list filled and leaves it.
    if (_lines.empty()) gameObject()->GetComponentsInChildren(_lines, true);
    for (SkillLine* l : _lines) l->MoveState(on);
}

}  // namespace naval
