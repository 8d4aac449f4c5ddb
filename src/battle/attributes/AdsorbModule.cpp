/*
 * Sums, spends and hashes a unit's list of shield pointers. ProcessAdsorbAll can end shields while
 * it walks the list, so RemoveAdsorb then nulls a slot instead of erasing it, and the walk
 * compacts the list when done. Readers therefore skip null slots.
 */
#include "battle/attributes/AdsorbModule.h"

#include <algorithm>

#include "battle/common/StateHasher.h"

namespace naval {

FInt AdsorbModule::AdsorbAllDamageValue() const {
    FInt sum = FInt::Zero;
    for (const IAdsorbShield* s : adsorbAllValue)
        if (s != nullptr && s->IsTrigger()) sum = sum + s->AdsorbAllValue();
    return sum;
}

void AdsorbModule::AddAdsorbAllValue(IAdsorbShield* buff) {
    if (buff == nullptr) return;
    if (std::find(adsorbAllValue.begin(), adsorbAllValue.end(), buff) != adsorbAllValue.end()) return;
    adsorbAllValue.push_back(buff);
}

void AdsorbModule::RemoveAdsorb(IAdsorbShield* buff) {
    const auto it = std::find(adsorbAllValue.begin(), adsorbAllValue.end(), buff);
    // A shield the walk has just used up is already unlisted, so a removal made from within its
    // ToStopBuff ends here.
    if (it == adsorbAllValue.end()) return;
    // Erasing mid-walk would shift later shields down one index and make the walk skip one.
    if (walking_)
        *it = nullptr;
    else
        adsorbAllValue.erase(it);
}

void AdsorbModule::ProcessAdsorbAll(FInt& damage) {
    if (adsorbAllValue.empty() || AdsorbAllDamageValue() <= FInt::Zero) return;
    walking_ = true;
    // The size is read afresh each step, so a shield added mid-walk can still be reached, even if
    // the vector reallocates.
    for (size_t i = 0; i < adsorbAllValue.size(); ++i) {
        IAdsorbShield* shield = adsorbAllValue[i];
        if (shield == nullptr || !shield->IsTrigger()) continue;
        if (damage <= FInt::Zero) break;
        const FInt amount = shield->AdsorbAllValue();
        if (amount <= FInt::Zero) continue;
        // Damage 50 against shields of 30 and 40: the first is emptied and ends, the second keeps
        // 20. An exact match also ends the shield.
        if (amount > damage) {
            shield->SetAdsorbAllValue(amount - damage);
            damage = FInt::Zero;
        } else {
            damage = damage - amount;
            shield->SetAdsorbAllValue(FInt::Zero);
            // Used up: it leaves the list before its buff ends, so nothing reads it afterwards.
            adsorbAllValue[i] = nullptr;
            shield->ToStopBuff(false);
        }
    }
    walking_ = false;
    std::erase(adsorbAllValue, nullptr);
}

size_t AdsorbModule::ShieldCount() const {
    return static_cast<size_t>(std::count_if(adsorbAllValue.begin(), adsorbAllValue.end(),
                                             [](const IAdsorbShield* s) { return s != nullptr; }));
}

void AdsorbModule::Hash(StateHasher& h) const {
    h.Label("ShieldCount");
    // Most units hold no shield: then one count, before the loop's registers are set up.
    if (adsorbAllValue.empty()) [[likely]] {
        h.Add(uint64_t{0});
        return;
    }
    // Nulled slots are not counted, so a hash taken mid-walk matches that of the compacted list.
    h.Add(static_cast<uint64_t>(ShieldCount()));
    for (const IAdsorbShield* s : adsorbAllValue) {
        if (s == nullptr) continue;
        h.Add(s->AdsorbAllValue());
        h.Add(s->IsTrigger());
    }
}

}  // namespace naval
