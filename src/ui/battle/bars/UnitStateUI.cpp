/*
 * Keeps a row of timed icons, one per state name, each ending by the clock of
 * CommonFunc::GetNowTime. ShowState loads an icon once and afterwards only re-arms it, ViewState
 * shows or hides the armed ones, and the fixed step retires ended ones while the row is shown. The
 * number of icons still running sets the layout group's left padding.
 */
#include "ui/battle/bars/UnitStateUI.h"

#include <vector>

#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutGroup.h"

namespace naval {

void UnitStateUIItem::Init(int endTime) {
    _endTime = endTime;
    use_ = true;
}

bool UnitStateUIItem::CanEnd() {
    // The end time itself still counts as running: with an end of 500, a clock of 500 gives false
    // and 501 disarms the icon.
    if (_endTime >= CommonFunc::GetNowTime()) return false;
    use_ = false;
    return true;
}

void UnitStateUIItem::ViewState(bool show) {
    // A disarmed icon stays hidden even when show is true, until Init arms it again.
    gameObject()->SetActive(use_ && show);
}

void UnitStateUIItem::RegisterType() {
    ComponentRegistry::Instance().Register<UnitStateUIItem>("UnitStateUIItem");
}

void UnitStateUI::ShowState(const std::string& name, int endTime) {
    auto it = _list.find(name);
    if (it == _list.end()) {
        const GameObject* asset = CommonFunc::LoadResources(kAssetFolder + name);
        GameObject* icon = asset != nullptr ? Template::Instantiate(asset, transform()) : nullptr;
        UnitStateUIItem* item = icon != nullptr ? icon->GetComponent<UnitStateUIItem>() : nullptr;
        if (item == nullptr) {
            // Not an icon: nothing is kept for the name, and the stray copy goes.
            if (icon != nullptr) Object::Destroy(icon);
            return;
        }
        icon->transform()->SetLocalPosition(Vector3::zero());
        icon->transform()->SetLocalScale(Vector3::one());
        it = _list.emplace(name, item).first;
    }
    // Arming does not activate the icon; that takes ViewState(true). A repeated name replaces the
    // end time, even with an earlier one.
    if (it->second != nullptr) it->second->Init(endTime);
}

void UnitStateUI::ViewState(bool show) {
    if (!_list.empty()) {
        _useNum = 0;
        // The loop walks a copy of the pointers, so a change to _list meanwhile cannot invalidate
        // the iteration.
        std::vector<UnitStateUIItem*> snapshot;
        for (const auto& [name, item] : _list) snapshot.push_back(item);
        for (UnitStateUIItem* item : snapshot) {
            if (item == nullptr || !item->Use()) continue;
            if (item->CanEnd()) {
                item->ViewState(false);
            } else {
                item->ViewState(show);
                ++_useNum;
            }
        }
        RefreshLayout();
    }
    // After the layout pass: a row that becomes visible is laid out at the next fixed step.
    _show = show;
}

void UnitStateUI::RefreshLayout() {
    if (_group == nullptr || !_show || _list.empty() || _useNum <= 0) return;
    // The padding grows more negative with each running icon: three of them give -40 * 3 = -120.
    _group->padding.left = -ItemWidth * _useNum;
}

void UnitStateUI::FixedUpdate() {
    // Ended states leave the row when it is next seen.
    if (Engine::FramesUnseen()) {
        QuietInFixedStepsWhileUnseen();
        return;
    }
    if (!_show || _list.empty()) return;
    _useNum = 0;
    for (const auto& [name, item] : _list) {
        if (item == nullptr || !item->Use()) continue;
        if (item->CanEnd())
            item->ViewState(false);
        else
            ++_useNum;
    }
    RefreshLayout();
}

void UnitStateUI::RegisterType() {
    ComponentRegistry::Instance().Register<UnitStateUI>("UnitStateUI").Field("_group", &UnitStateUI::_group);
}

}  // namespace naval
