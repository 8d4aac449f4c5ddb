/*
 * Runs a hero's purse on the fixed step. CurrentTime first counts up to the start delay and is
 * then reused to time the salary ticks, which gather gold in SamplingCoin_5s until PayOut moves it
 * into coin_. Gains only set needUpdateRecommend, which UpdateRecommend checks on one step in 30,
 * while a purchase refreshes the advice at once. Init has to come before the first step: with
 * SalaryTimeOnce still zero, every step after the start would be a tick.
 */
#include "battle/economy/MyCurrencyClass.h"

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/tables/GlobalConfigTableItem.h"

namespace naval {

namespace {

FInt GlobalValue(GlobalEnum key) {
    const GlobalConfigTableItem* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(key);
    return row != nullptr ? row->ConfigValue : FInt::Zero;
}

void RefreshLocalRecommendation() {
    if (RecommendMgr* advice = RecommendMgr::CurrentInstance()) advice->Logic();
}

}  // namespace

void MyCurrencyClass::Init(WarRole* role) {
    warRoleceshi = role;
    const bool tutorial = Constant::WarlevelId == 2;
    NormalSalary =
        GlobalValue(tutorial ? GlobalEnum::NoviceGuide_NormalSalarySystem : GlobalEnum::NormalSalarySystem);
    SalaryTimeOnce = FInt::One;
    SalaryStartTime =
        GlobalValue(tutorial ? GlobalEnum::NoviceGuide_LateSalaryTime : GlobalEnum::LateSalaryTime);
}

void MyCurrencyClass::SetCoin(int32_t value) {
    coin_ = value;
    needUpdateRecommend = true;
}

void MyCurrencyClass::AddCoin(int32_t value) {
    coin_ += value;
    needUpdateRecommend = true;
}

bool MyCurrencyClass::SubtractCoin(int32_t value) {
    // A negative price would pay the buyer.
    if (value < 0 || coin_ < value) return false;
    coin_ -= value;
    // Leaves needUpdateRecommend as it is, so an earlier gain can still cause another refresh at
    // the next check.
    RefreshLocalRecommendation();
    return true;
}

void MyCurrencyClass::FixedUpdateFunc() {
    Salary();
    UpdateRecommend();
}

void MyCurrencyClass::PayOut() {
    coin_ += SamplingCoin_5s;
    needUpdateRecommend = true;
    SamplingCoin_5s = 0;
    TimeCount = 0;
}

void MyCurrencyClass::Salary() {
    if (!SalaryStart) {
        if (CurrentTime < SalaryStartTime) {
            CurrentTime += Global::detalTime;
        } else {
            SalaryStart = true;
            // Every hero's salary starts on the same step, so any hero's start opens the
            // capture-point income: the battle never asks which hero is the local player's.
            if (CurrencyManager* manager = CurrencyManager::Instance()) manager->SalaryStart = true;
            CurrentTime = FInt::Zero;
        }
        return;
    }
    CurrentTime += Global::detalTime;
    if (CurrentTime >= SalaryTimeOnce) {
        // The fraction is dropped on each tick: a salary of 2.5 gathers 10 in five ticks, not 12.
        SamplingCoin_5s += NormalSalary.ToInt();
        ++TimeCount;
        // TimeCount runs past 5 while nothing is gathered, so an exact match with 5 would miss
        // gold that arrives late.
        if (TimeCount >= 5 && SamplingCoin_5s != 0) PayOut();
        // Subtracting instead of zeroing carries the excess into the next tick, so rounding in the
        // step time does not add up.
        CurrentTime -= SalaryTimeOnce;
    }
}

void MyCurrencyClass::SamplingCoinLogic_5s() {
    ++TimeCount;
    if (TimeCount >= 5 && SamplingCoin_5s != 0) PayOut();
}

void MyCurrencyClass::UpdateRecommend() {
    ++fixedUpdateCount;
    if (fixedUpdateCount % 30 == 0) {
        fixedUpdateCount = 0;
        if (needUpdateRecommend) {
            RefreshLocalRecommendation();
            needUpdateRecommend = false;
        }
    }
}

}  // namespace naval
