/*
 * Restores a role's attributes step by step. ReplyAttribute keeps the running regenerations in
 * reusable slots, and its ProcessReply applies the steps that are due and ends entries that ran
 * out or reached the maximum. SelfReplyAttrib adds entries to those slots: short ones for natural
 * recovery on its own clock, and a lasting one for the fountain. Values are read and written
 * through the attribute module, which also learns of each change. As slots are reused, a handle
 * pairs the slot with a serial number.
 */
#include "battle/attributes/ReplyAttribute.h"

#include <algorithm>
#include <iterator>

#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "foundation/CommonFunc.h"

namespace naval {

namespace {

// Percents are stored as whole numbers: 10 becomes 10 / 100, a tenth of the maximum.
const FInt kPercent = FInt(100);

FInt Final(const AttributeInfo* set, int32_t at) {
    return set != nullptr ? set->GetFinalValue(at) : FInt::Zero;
}

}  // namespace

// ---- Timed regenerations -------------------------------------------------------

void ReplyAttribute::Moved() {
    // Hash reuses its kept result while this count stands still, so a change to the entries or the
    // health values without a call here would go unnoticed.
    ++writes_;
    if (_attrib != nullptr) _attrib->RegenMoved();
}

// Takes the first free slot, or adds one when all are in use, so an index can pass from one
// regeneration to another. The serial is new each time and tells them apart.
ReplyHandle ReplyAttribute::AddRePlay(AttributeTarget attrib, int32_t interval, int32_t duration,
                                      int32_t& nowIndex, FInt percent, FInt value, bool tipHp) {
    size_t i = 0;
    while (i < _replyList.size() && _replyList[i].Use) ++i;
    if (i == _replyList.size()) _replyList.emplace_back();
    const int32_t now = CommonFunc::GetNowTime();
    ReplyItem& item = _replyList[i];
    item.Target = static_cast<int32_t>(attrib);
    item.Interval = interval;
    item.Percent = percent;
    item.Value = value;
    item.Duration = duration;
    item.TipHp = tipHp;
    // Due at once: the first step does not wait for an interval.
    item.NextReplyTime = now;
    item.TotalTime = now + duration;
    item.Use = true;
    item.Serial = ++serials_;
    Moved();
    nowIndex = static_cast<int32_t>(i);
    return {nowIndex, item.Serial};
}

void ReplyAttribute::ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                                 int32_t duration, int32_t& useIndex, bool tip) {
    AddRePlay(attrib, interval.ToInt(), duration, useIndex, replyPercent, replyValue, tip);
}

void ReplyAttribute::ChangeReplyValue(int32_t index, FInt percent, FInt value) {
    if (index < 0 || static_cast<size_t>(index) >= _replyList.size()) return;
    ReplyItem& item = _replyList[static_cast<size_t>(index)];
    // Zero or less means "leave as it is", so one of the two can be changed alone.
    if (value > FInt::Zero) item.Value = value;
    if (percent > FInt::Zero) item.Percent = percent;
    if (value > FInt::Zero || percent > FInt::Zero) Moved();
}

void ReplyAttribute::Stop(size_t index) {
    // The slot is free before the event runs, so a handler that starts a new regeneration may
    // receive this same slot.
    _replyList[index].Use = false;
    Moved();
    if (StopEvent) StopEvent(static_cast<int32_t>(index));
}

void ReplyAttribute::StopReply(int32_t index) {
    if (index == -1) {
        for (size_t i = 0; i < _replyList.size(); ++i) Stop(i);
        return;
    }
    if (index >= 0 && static_cast<size_t>(index) < _replyList.size()) Stop(static_cast<size_t>(index));
}

void ReplyAttribute::StopReply(ReplyHandle handle) {
    if (IsRunning(handle)) Stop(static_cast<size_t>(handle.index));
}

bool ReplyAttribute::IsRunning(ReplyHandle handle) const {
    if (handle.index < 0 || static_cast<size_t>(handle.index) >= _replyList.size()) return false;
    const ReplyItem& item = _replyList[static_cast<size_t>(handle.index)];
    // If slot 0 was stopped and filled again, an old handle with serial 1 no longer matches the
    // entry with serial 2, so it cannot stop the newcomer.
    return item.Use && item.Serial == handle.serial;
}

void ReplyAttribute::ProcessReply() {
    // Most roles have no regeneration running: then nothing is looked up.
    if (_attrib == nullptr ||
        std::none_of(_replyList.begin(), _replyList.end(), [](const ReplyItem& item) { return item.Use; }))
        return;
    const AttributeInfo* current = _attrib->CurrentAttrib();
    const AttributeInfo* max = _attrib->Layer(AttribType::Max);
    if (current == nullptr || max == nullptr) return;
    const int32_t now = CommonFunc::GetNowTime();
    const int32_t hp = static_cast<int32_t>(AttributeTarget::HP);
    // Index by index: a step can start or stop entries (a death stops them all).
    for (size_t i = 0; i < _replyList.size(); ++i) {
        if (!_replyList[i].Use) continue;
        // Fields are read through the index each time, because an entry added during a step can
        // make the vector grow and would leave a held reference dangling.
        const int32_t target = _replyList[i].Target;
        const FInt top = Final(max, target);
        // A duration of 0 never runs out. The end is checked before the step, so an entry whose
        // time is up gives nothing more in this pass.
        if (_replyList[i].Duration > 0 && now >= _replyList[i].TotalTime) {
            Stop(i);
            continue;
        }
        // A full target ends the regeneration, even one without a time limit.
        if (Final(current, target) >= top) {
            _attrib->SetCurrent(target, top);
            Stop(i);
            continue;
        }
        if (now < _replyList[i].NextReplyTime) continue;
        Moved();
        if (target == hp) _lastHp = Final(current, hp);
        FInt live = Final(current, target);
        // The percent is taken of the maximum, not of the live value: with a maximum of 400, 10
        // percent adds 40 at each step.
        live = live + top * (_replyList[i].Percent / kPercent);
        live = live + _replyList[i].Value;
        // A recovery fills up to the maximum, never past it (the module keeps every live value there).
        _attrib->SetCurrent(target, live);
        _replyList[i].NextReplyTime = now + _replyList[i].Interval;
        if (target == hp) {
            // Read back after the write, so the change is what really arrived: at 390 of 400, a
            // step of 40 reports 10.
            _nowHp = Final(current, hp);
            const FInt change = _nowHp - _lastHp;
            if (change != FInt::Zero) _attrib->UpdateHp(change, false, _replyList[i].TipHp);
            // A step with a negative amount can use up the health, so death is handled here too.
            if (_nowHp <= FInt::Zero) _attrib->RoleDead();
        }
    }
}

void ReplyAttribute::Hash(StateHasher& h) const {
    // The entries and the health values change with a regeneration's start, step or stop alone:
    // the run is walked only then.
    h.AddKeptRun(kept_, writes_, [this](StateHasher& f) {
        f.Label("_replyList");
        f.Add(static_cast<uint64_t>(_replyList.size()));
        size_t i = 0;
        for (const ReplyItem& item : _replyList) {
            const StateHasher::Named part(f, "_replyList", i++);
            f.Label("Use");
            f.Add(item.Use);
            // A free slot still holds its old fields; only its being free counts for the hash.
            if (!item.Use) continue;
            f.Label("Target");
            f.Add(item.Target);
            f.Label("Interval");
            f.Add(item.Interval);
            f.Label("Percent");
            f.Add(item.Percent);
            f.Label("Value");
            f.Add(item.Value);
            f.Label("Duration");
            f.Add(item.Duration);
            f.Label("NextReplyTime");
            f.Add(item.NextReplyTime);
            f.Label("TotalTime");
            f.Add(item.TotalTime);
            f.Label("TipHp");
            f.Add(item.TipHp);
            f.Label("Serial");
            f.Add(item.Serial);
        }
        f.Label("_lastHp");
        f.Add(_lastHp);
        f.Label("_nowHp");
        f.Add(_nowHp);
        f.Label("serials_");
        f.Add(serials_);
    });
}

// ---- Natural and fountain regeneration -------------------------------------------

SelfReplyAttrib::SelfReplyAttrib(AttributeModule* module) : _attrib(module) {}

void SelfReplyAttrib::ProcessReply() {
    if (_attrib == nullptr) return;
    // The clock first: between two ticks the role's state is not looked at.
    const int32_t now = CommonFunc::GetNowTime();
    if (now < _replyTime || _attrib->roleDead()) return;
    const AttributeInfo* current = _attrib->CurrentAttrib();
    const AttributeInfo* max = _attrib->Layer(AttribType::Max);
    if (current == nullptr || max == nullptr) return;
    // Counted from now rather than from the missed time, so a late call does not lead to several
    // ticks in a row.
    _replyTime = now + _replyInterval;
    Moved();
    for (size_t i = 0; i < std::size(kReplyItems); ++i) {
        const SelfReplyItem& item = kReplyItems[i];
        const FInt rec = current->GetFinalValue(item.Recovery);
        // The entry has a duration of 1, so it gives its step only in a pass at the same time
        // value it was added; at any later time it is ended first.
        if (rec > FInt::Zero && current->GetFinalValue(item.Target) < max->GetFinalValue(item.Target))
            _attrib->Reply().AddRePlay(item.Target, _replyInterval, 1, _replyIndex[i], FInt::Zero, rec,
                                       false);
    }
}

void SelfReplyAttrib::FountainReply(bool stop) {
    if (_attrib == nullptr) return;
    if (stop) {
        // Only the fountain's own entry: its slot may serve another regeneration by now.
        _attrib->Reply().StopReply(_fountain);
        _fountain = ReplyHandle{};
        Moved();
        return;
    }
    const AttributeInfo* current = _attrib->CurrentAttrib();
    const AttributeInfo* max = _attrib->Layer(AttribType::Max);
    if (current == nullptr || max == nullptr) return;
    // At full health no entry is started and no heal is counted.
    if (current->GetFinalValue(AttributeTarget::HP) < max->GetFinalValue(AttributeTarget::HP)) {
        // The index is needed only for the call; the handle is what stops the fountain later.
        int32_t index = -1;
        _fountain =
            _attrib->Reply().AddRePlay(AttributeTarget::HP, 500, 0, index, FInt(10), FInt::Zero, true);
        Moved();
        BattleCensus::Note(CensusCount::FountainHeals);
    }
}

void SelfReplyAttrib::Moved() {
    if (_attrib != nullptr) _attrib->RegenMoved();
}

// Covers only this class's own clock, indices and fountain handle; the entries themselves are
// hashed by ReplyAttribute.
void SelfReplyAttrib::Hash(StateHasher& h) const {
    h.Label("kept");
    h.AddKeptRuns(
        keptRuns_,
        [this](StateHasher& f) {
            f.Label("_replyItems.Index");
            for (const int32_t index : _replyIndex) f.Add(index);
            f.Label("_fountain.index");
            f.Add(_fountain.index);
            f.Label("_fountain.serial");
            f.Add(_fountain.serial);
            f.Label("_replyTime");
            f.Add(_replyTime);
        },
        MemberRun(_replyIndex, _replyTime));
}

}  // namespace naval
