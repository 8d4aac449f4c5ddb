#include "ui/battle/bars/HPLine.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "ui/battle/bars/HPLineItem.h"

namespace naval {

void HPLine::Show(float maxHp) {
    if (maxHp == nowHp) return;
    nowHp = maxHp;
    ShowLine();
}

void HPLine::ShowLine() {
    // A NaN or infinite maximum draws nothing rather than a garbage count of ticks.
    const float whole = std::isfinite(nowHp) ? std::floor(nowHp / smallScale) : 0.0f;
    if (whole < 1.0f) {
        Hide();
        return;
    }
    // Far more ticks than the bar has pixels would only cost: cap at one per unit of length.
    const int n = whole > viewLength ? static_cast<int>(viewLength) : static_cast<int>(whole);
    // The distance 500 health takes on the bar: 184 * 500 / nowHp.
    const float d = viewLength * (1.0f - std::fmod(nowHp, smallScale) / nowHp) / whole;
    SetItem1(linelist, n, d);
}

void HPLine::Hide() {
    nowHp = -1.0f;
    for (auto it = linelist.rbegin(); it != linelist.rend(); ++it)
        if (*it != nullptr) (*it)->End();
    linelist.clear();
}

void HPLine::Resize(std::vector<HPLineItem*>& list, int n) {
    const auto want = static_cast<size_t>(n);
    while (list.size() > want) {
        if (HPLineItem* last = list.back()) last->End();
        list.pop_back();
    }
    HPLineItemManager* manager = HPLineItemManager::Instance();
    while (list.size() < want && manager != nullptr) {
        HPLineItem* item = manager->GetItem();
        if (item == nullptr) break;
        list.push_back(item);
    }
}

void HPLine::SetItem1(std::vector<HPLineItem*>& list, int n, float d) {
    Resize(list, n);
    Creat1(list, n, d);
}

void HPLine::Creat1(std::vector<HPLineItem*>& list, int n, float d) {
    for (int i = 1; i <= n && static_cast<size_t>(i) <= list.size(); ++i)
        if (HPLineItem* item = list[static_cast<size_t>(i - 1)])
            item->Init(transform(), 0, static_cast<float>(i) * d);
}

void HPLine::SetItem(std::vector<HPLineItem*>& list, int n, float d) {
    Resize(list, n);
    Creat(list, n, d);
}

void HPLine::Creat(std::vector<HPLineItem*>& list, int n, float d) {
    const int multiple = static_cast<int>(bigScale / smallScale);
    const bool smallTicks = smallMinInterval < d;
    for (int k = 0; k < n && static_cast<size_t>(k) < list.size(); ++k) {
        HPLineItem* item = list[static_cast<size_t>(k)];
        if (item == nullptr) continue;
        const int j = k + 1;
        if (j % multiple == 0)
            item->Init(transform(), 1, static_cast<float>(j) * d);
        else if (smallTicks || k % 2 == 1)
            item->Init(transform(), 0, static_cast<float>(j) * d);
        else
            item->Hide();
    }
}

void HPLine::OnDestroy() {
    // The ticks are children of this line and go with it; the pool must not hand them out again.
    if (HPLineItemManager* manager = HPLineItemManager::Instance())
        for (HPLineItem* item : linelist) manager->Forget(item);
    linelist.clear();
}

void HPLine::RegisterType() {
    ComponentRegistry::Instance().Register<HPLine>("HPLine");
}

}  // namespace naval
