/*
 * Shows one dock ship at a time. SetMessage takes a row index, wipes what the last ship left,
 * fills the texts, badge and skill slots from the tables, then instantiates the model and
 * schedules its wave effect and idle animation as named delayed calls. The mediator publishes
 * itself as DockManager's DockInfoMediatorFunc when it registers, and the skill slots and the list
 * window reach it through that pointer. CurrentShip, modelEff and ani form one state: the last two
 * point into the model, so they are reset together with it.
 */
#include "ui/lobby/DockInfoMediator.h"

#include <algorithm>
#include <cmath>

#include "app/windows/CorvaneExtensions.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/attributes/AttributeInfo.h"
#include "foundation/DataUtil.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/FullAttribute.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillStage.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/DockMediator.h"
#include "ui/lobby/HarbourWindows.h"
#include "ui/lobby/TextFields.h"

namespace naval {

namespace {

// Succeeds only when stoi consumes the whole text: "2004" passes, "2004x" does not, and empty or
// out-of-range text makes stoi throw, which also gives false. For "2004x" out has already become
// 2004, so read it only after a true result.
bool ParseInt(const std::string& s, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Accepts a null control, so callers can fill the texts without checking each pointer.
void SetText(Text* t, const std::string& s) {
    if (t != nullptr) t->SetText(s);
}

}  // namespace

// ---------------------------------------------------------------- skill slots and tip

void DockSkillItem::RegisterType() {
    ComponentRegistry::Instance().Register<DockSkillItem>("DockSkillItem");
}

void DockSkillItem::Awake() {
    Image_ = gameObject()->GetComponent<Image>();
    Button_ = gameObject()->GetComponent<Button>();
}

// Needs the Button_ that Awake cached; a slot without one gets no press handlers. Both handlers
// look the mediator up at the moment of the press, because OnRemove may have reset the pointer
// since.
void DockSkillItem::Start() {
    if (Button_ == nullptr) return;
    UIButtonTrigger* trigger = UIButtonTrigger::Get(gameObject());
    // Skillid is read when the press comes, not when the handler is made, so a slot refilled for
    // another ship reports its current skill.
    trigger->onDown = [this](GameObject*) {
        DockManager* dock = DockManager::Instance();
        if (dock != nullptr && dock->DockInfoMediatorFunc != nullptr)
            dock->DockInfoMediatorFunc->SkillButtonEvent(Skillid, transform()->position() - Vector3{1, 0, 0});
    };
    trigger->onUp = [](GameObject*) {
        DockManager* dock = DockManager::Instance();
        if (dock != nullptr && dock->DockInfoMediatorFunc != nullptr)
            dock->DockInfoMediatorFunc->HideSkillMessage();
    };
}

// ---------------------------------------------------------------- view

void DockInfoView::RegisterType() {
    // TouchArea is the one control bound by field name; init looks up the others.
    RegisterWindowView<DockInfoView>().Field("TouchArea", &DockInfoView::TouchArea);
}

// The lists are cleared first, so a second call does not double them. The two attribute lists take
// one entry per number even if the lookup gives null, so index k stays matched to Att_(k+1).
void DockInfoView::init() {
    GameObject* panelObj = GetControlObject("Panel");
    Transform* panel = panelObj ? panelObj->transform() : nullptr;
    auto under = [&](const char* name, Transform* root) -> Transform* {
        GameObject* go = GetControlObject(name, root);
        return go ? go->transform() : nullptr;
    };
    Transform* other = under("Other", panel);
    BackButton = other ? GetControl<Button>("Back", other) : nullptr;
    Transform* obj = under("Obj", panel);
    Name = GetControl<Text>("Name", obj);
    Type = GetControl<Image>("Type", obj);
    ShipImg = GetControl<Image>("Image", obj);
    AttTexts.clear();
    Att2Texts.clear();
    if (Transform* att = under("Att", panel))
        for (int i = 1; i <= 4; ++i) AttTexts.push_back(GetControl<Text>("Att_" + std::to_string(i), att));
    if (Transform* att2 = under("Att2", panel))
        for (int i = 1; i <= 2; ++i) Att2Texts.push_back(GetControl<Text>("Att_" + std::to_string(i), att2));
    SkillItems.clear();
    if (Transform* skill = under("Skill", panel))
        if (Transform* items = under("Items", skill))
            for (int i = 1; i <= 4; ++i)
                if (Transform* item = under(("Item" + std::to_string(i)).c_str(), items))
                    SkillItems.push_back(GetControl<DockSkillItem>("Head", item));
    if (Transform* message = under("Message", panel)) {
        ScrollRectTran = GetControl<ScrollRect>("ScrollRect", message);
        if (ScrollRectTran != nullptr) Message = GetControl<Text>("Message", ScrollRectTran->transform());
    }
    DescTip = GetControl<DescTipView>("SkillDesc", panel);
}

// ---------------------------------------------------------------- mediator

void DockInfoMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

// init has to run first, since the steps after it use the pointers it fills.
// DockMediator::ShowMessage reads DockInfoMediatorFunc right after opening the window, so it must
// be set here.
void DockInfoMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    if (DockManager* dock = DockManager::Instance()) dock->DockInfoMediatorFunc = this;
    if (view->BackButton != nullptr) view->BackButton->onClick.AddListener([this] { Back(); });
    if (view->DescTip != nullptr) {
        view->DescTip->Hide();
        view->DescTip->ChangeCDPosition = false;
    }
    InitTouchArea();
}

void DockInfoMediator::OnRemove() {
    // The drag handlers and the delayed calls capture this, so both are dropped before the
    // mediator goes.
    RemoveTouchArea();
    CancelInvoke();
    // The window goes with the scene, and the model with it: only forget it.
    CurrentShip = nullptr;
    modelEff = nullptr;
    ani = nullptr;
    // The pointer is reset only if it still names this mediator; one that has registered since
    // keeps its place.
    if (DockManager* dock = DockManager::Instance(); dock != nullptr && dock->DockInfoMediatorFunc == this)
        dock->DockInfoMediatorFunc = nullptr;
}

// Values other than 2 and 1, negative ones included, fall through to the last sprite, so BadgeOf
// returns a name for every type.
const char* DockInfoMediator::BadgeOf(int type) {
    if (type == 2) return "chuanwu_dengji_gaoji";
    if (type == 1) return "chuanwu_dengji_zhongji";
    return "chuanwu_dengji_chuji";
}

// The delayed calls are cancelled first: left pending, a wave or idle meant for the old ship would
// act on the next ship's modelEff and ani too early. With no ship present this only resets the
// state.
void DockInfoMediator::ClearShip() {
    CancelInvoke("ShowWave");
    CancelInvoke("ShowIdle");
    if (CurrentShip != nullptr) Object::Destroy(CurrentShip);
    CurrentShip = nullptr;
    if (DockManager* dock = DockManager::Instance()) dock->ShowBackdrop(false);
    modelEff = nullptr;
    ani = nullptr;
    CanRotate = false;
}

// Skill slots are hidden rather than emptied; SetMessage turns on again just those it fills.
void DockInfoMediator::ClearTexts() {
    if (view == nullptr) return;
    SetText(view->Name, "");
    SetText(view->Message, "");
    for (Text* t : view->AttTexts) SetText(t, "");
    for (Text* t : view->Att2Texts) SetText(t, "");
    for (DockSkillItem* s : view->SkillItems)
        if (s != nullptr && s->gameObject()->activeSelf()) s->gameObject()->SetActive(false);
}

void DockInfoMediator::SetMessage(int index) {
    DockManager* dock = DockManager::Instance();
    if (view == nullptr || dock == nullptr) return;
    // The list is only switched off, not closed; Back switches it on again.
    if (dock->DockMediatorFunc != nullptr && dock->DockMediatorFunc->view != nullptr)
        dock->DockMediatorFunc->view->gameObject()->SetActive(false);
    // A new ship shows nothing of the previous one: its model goes, and texts
    // and slots that this ship's data does not fill stay empty.
    ClearShip();
    ClearTexts();
    // The range is checked after the clearing, so a bad index leaves an empty window instead of
    // the previous ship.
    if (index < 0 || index >= static_cast<int>(dock->DockBaseConfigs.size())) {
        Debug::LogError("船坞：没有第" + std::to_string(index) + "艘船");
        return;
    }
    const DockBaseConfig& row = dock->DockBaseConfigs[static_cast<std::size_t>(index)];
    SetText(view->Name, row.TB_Name);
    if (view->Type != nullptr) {
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped. "炮舰" is six bytes but n = 2, which puts the badge at x = 280 + 45 * 2 = 370,
        // just past the name.
        std::size_t n = 0;
        for (unsigned char c : row.TB_Name) n += (c & 0xC0) != 0x80;
        view->Type->transform()->SetLocalPosition({280.0f + 45.0f * static_cast<float>(n), 330.0f, 0.0f});
        DockManager::ChangeImage(view->Type, BadgeOf(row.TB_Type));
    }
    if (view->Message != nullptr) {
        std::string desc = row.TB_Desc;
        // Each "##" stands for a line break. The replacement is also two characters long, so at +
        // 2 lands right behind it, and "####" gives two breaks.
        for (std::size_t at = desc.find("##"); at != std::string::npos; at = desc.find("##", at + 2))
            desc.replace(at, 2, "\r\n");
        // The text goes in before preferredHeight is read, so the height fits the new description;
        // short texts still get 240.
        view->Message->SetText(desc);
        if (auto* rt = view->Message->gameObject()->GetComponent<RectTransform>())
            CorvaneExtensions::SetHeight(rt, std::max(view->Message->preferredHeight(), 240.0f));
    }
    const FullAttribute* full = FullAttributeManager::Instance().GetItem(row.TB_ID);
    AttributeInfo attributes;
    AttributeInfo::GetFullAttrib(row.TB_ID, attributes, 1);
    // Without this row the attribute and growth texts stay as ClearTexts left them, and the skills
    // and the model are still tried.
    if (full == nullptr) {
        Debug::LogError("船坞：船" + std::to_string(row.TB_ID) + "没有FullAttribute行");
    } else {
        // The order here is the order on screen: entry 0 goes to Att_1, entry 3 to Att_4.
        static constexpr std::pair<const char*, AttributeTarget> kAtts[4] = {
            {"生命上限：", AttributeTarget::HP},
            {"移动速度：", AttributeTarget::MoveSpeed},
            {"视野：", AttributeTarget::ViewRadius},
            {"生命回复：", AttributeTarget::HPRecovery}};
        for (std::size_t i = 0; i < view->AttTexts.size() && i < 4; ++i)
            SetText(view->AttTexts[i],
                    std::string(kAtts[i].first) +
                        std::to_string(attributes.GetFinalAttrib(kAtts[i].second).ToInt()));
        // Entries are separated by '|' and their fields by ':', and the second field is shown.
        // "a:120|b:1" gives + 120 on the first line and + 每秒1 on the second.
        const std::vector<std::string> growth = SplitFields(full->AttribValueIncrease, '|');
        for (std::size_t k = 0; k < growth.size() && k < 2; ++k) {
            const std::vector<std::string> parts = SplitFields(growth[k], ':');
            // A malformed entry is skipped while k still advances, so the next entry keeps its own
            // line and label.
            if (parts.size() < 2 || k >= view->Att2Texts.size()) continue;
            SetText(view->Att2Texts[k], k == 0
                                            ? "最大生命     <color=#FFFF00FF>+ " + parts[1] + "</color>"
                                            : "生命回复     <color=#FFFF00FF>+ 每秒" + parts[1] + "</color>");
        }
    }
    // Skills before the model: a model that does not load leaves the skills shown.
    const UnitSkill* skills = UnitSkillManager::Instance().GetItem(row.TB_ID);
    // With no active skills all slots stay hidden, the passive one's too, as it is added only in
    // the other branch.
    if (skills == nullptr || skills->ActiveSkill.empty()) {
        Debug::Log("船坞：船" + std::to_string(row.TB_ID) + "没有主动技能");
    } else {
        std::vector<std::string> list = SplitFields(skills->ActiveSkill, '|');
        // The passive follows directly after the actives: "2004|2005|2006" with passive 5001 fills
        // slots 0 to 3 in that order, while two actives would put it in slot 2.
        list.push_back(skills->PassiveSkill);
        for (std::size_t s = 0; s < view->SkillItems.size(); ++s) {
            DockSkillItem* slot = view->SkillItems[s];
            if (slot == nullptr) continue;
            int id = 0;
            const SkillBase* base =
                s < list.size() && ParseInt(list[s], id) ? SkillBaseManager::Instance().GetItem(id) : nullptr;
            std::vector<int> stages;
            const SkillStage* stage = nullptr;
            // The icon comes from the skill's first stage. A missing entry, a non-numeric id or a
            // missing row all end with stage null.
            if (base != nullptr && DataUtil::SetArray(base->StageID, stages) && !stages.empty())
                stage = SkillStageManager::Instance().GetItem(stages.front());
            // Slots beyond the end of the list are normal and not logged.
            if (s < list.size() && stage == nullptr)
                Debug::Log("船坞：技能\"" + list[s] + "\"没有技能或阶段行");
            if (stage == nullptr) continue;  // the slot stays hidden
            slot->gameObject()->SetActive(true);
            DockManager::ChangeImage(slot->Image_, stage->Icon, "Store");
            slot->Skillid = id;
        }
    }
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Dock/Model/" + row.TB_Model);
    CurrentShip = prefab != nullptr ? Template::Instantiate(prefab, dock->ModelParent) : nullptr;
    // Returning here leaves the backdrop off, as ClearShip set it, and schedules nothing.
    if (CurrentShip == nullptr) {
        Debug::LogError("Failed to Instantiate CurrentShip " + row.TB_Model);
        return;
    }
    dock->ShowBackdrop(true);
    if (Transform* eff = CurrentShip->transform()->Find("Model_P")) {
        modelEff = eff;
        // Hidden until ShowWave turns it on.
        eff->gameObject()->SetActive(false);
    }
    Transform* model = CurrentShip->transform()->Find("Model");
    ani = model != nullptr ? model->gameObject()->GetComponent<Animation>() : nullptr;
    // The wave comes before the idle in both branches; without an "Appear" clip there is nothing
    // to wait for, so the delays shrink. The names given to Invoke must match those ClearShip
    // cancels.
    if (ani != nullptr && ani->GetClip("Appear") != nullptr) {
        ani->Stop();
        ani->Play("Appear");
        Invoke([this] { ShowWave(); }, 1.3f, "ShowWave");
        Invoke([this] { ShowIdle(); }, 2.2f, "ShowIdle");
    } else {
        Invoke([this] { ShowWave(); }, 0.1f, "ShowWave");
        Invoke([this] { ShowIdle(); }, 0.2f, "ShowIdle");
    }
}

void DockInfoMediator::ShowWave() {
    if (modelEff != nullptr) modelEff->gameObject()->SetActive(true);
}

void DockInfoMediator::ShowIdle() {
    Debug::Log(std::string("Animation : ") + (ani != nullptr ? ani->clipName() : "null"));
    if (ani == nullptr) return;
    CanRotate = true;
    ani->wrapMode = Animation::WrapMode::Loop;
    ani->CrossFade("Idle");
}

void DockInfoMediator::InitTouchArea() {
    if (view == nullptr || view->TouchArea == nullptr) return;
    UIButtonTrigger* t = UIButtonTrigger::Get(view->TouchArea);
    t->onBeginDrag_v2 = [this](Vector2 p) { TouchAreaBeginDrag(p.x, p.y); };
    t->onDraging_v2 = [this](Vector2 p) { TouchAreaOnDrag(p.x, p.y); };
}

void DockInfoMediator::RemoveTouchArea() {
    if (view == nullptr || view->TouchArea == nullptr) return;
    UIButtonTrigger* t = UIButtonTrigger::Get(view->TouchArea);
    t->onBeginDrag_v2 = nullptr;
    t->onDraging_v2 = nullptr;
}

// Restarts the measurement at the press point; otherwise the first step would be taken from where
// the last drag ended.
void DockInfoMediator::TouchAreaBeginDrag(float x, float) {
    x_before = x;
}

// The distance decides only whether and which way to turn; the angle comes from frame time, so
// 0.02 s gives 0.02 * 250 = 5 degrees. x_before moves on even when the step is too small, so small
// steps do not add up: 100 to 99.5 does nothing, and 99.5 to 98.9 turns once.
void DockInfoMediator::TouchAreaOnDrag(float x, float) {
    x_after = x;
    const float d = x_before - x_after;
    if (CurrentShip != nullptr && std::abs(d) > 0.5f) {
        const float s = d > 0 ? 1.0f : -1.0f;
        Transform* t = CurrentShip->transform();
        // About the model's own up axis, whatever it was turned to before.
        t->SetLocalRotation(t->localRotation() *
                            Quaternion::Euler(0.0f, s * Time::deltaTime() * rotateSpeed, 0.0f));
    }
    x_before = x_after;
}

void DockInfoMediator::SkillButtonEvent(int skillId, Vector3 position) {
    // The level-1 tip with its cooldown line, at once (no hold delay in the dock).
    if (view != nullptr && view->DescTip != nullptr)
        view->DescTip->ToWait(skillId, 1, DescType::Skill, position, true);
}

void DockInfoMediator::HideSkillMessage() {
    if (view != nullptr && view->DescTip != nullptr) view->DescTip->Hide();
}

// The model stands under DockManager's ModelParent, not under the window, so hiding the window
// would not remove it; ClearShip does.
void DockInfoMediator::Back() {
    CanRotate = false;
    DockManager* dock = DockManager::Instance();
    if (dock != nullptr && dock->DockMediatorFunc != nullptr && dock->DockMediatorFunc->view != nullptr)
        dock->DockMediatorFunc->view->gameObject()->SetActive(true);
    if (UIManager* windows = UIManager::Instance()) windows->HideWindow<DockInfoView>();
    ClearShip();
}

}  // namespace naval
