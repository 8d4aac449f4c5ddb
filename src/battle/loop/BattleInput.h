#pragma once

// This device's input, once per fixed step: the input collector reads the
// controls and hands one record to the battle (local) or to the relay client
// (networked). ScriptedInput plays a script instead, for tests, benchmarks and
// headless runs; it takes the same road as the collector: the special
// operations the battle queues (the desync sample, skill replacement picks)
// ride on its records one at a time, and the record is packed, then unpacked
// into the local list or sent with the redundancy 2 when it carries a skill or
// a special operation, 0 otherwise.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "battle/common/HandleClass.h"

namespace naval {

class IBattleInput {
  public:
    virtual ~IBattleInput() = default;
    // Battle start.
    virtual void Init() {}
    // One step's own input: acts only in a local battle or once the relay says all are ready.
    virtual void UpdateFunction() = 0;
    // Queues a special operation (a HandleEnum value) for a coming record.
    virtual void SetOtherParam(int32_t /*specialenum*/, int32_t /*param1*/, int32_t /*param2*/) {}
};

// Special operations waiting beyond this many are refused (reported), by the input collector and
// the scripted input alike.
inline constexpr size_t kMaxPendingSpecialOperations = 32;
// Queues a special operation for a coming record, or refuses it (a warning) when the queue is full.
void QueueSpecialOperation(std::deque<SpecialParam>& pending, int32_t specialenum, int32_t param1,
                           int32_t param2);

class ScriptedInput final : public IBattleInput {
  public:
    static constexpr size_t kMaxPendingOperations = kMaxPendingSpecialOperations;
    // The record of the n-th active step (from 0), or none for a step without input; the
    // seat is added when packing.
    using Script = std::function<std::optional<HandleClass>(uint32_t n)>;

    explicit ScriptedInput(Script script) : script_(std::move(script)) {}
    // A fixed pattern: each of the 16 directions for half a second in turn, with a second's
    // stop every three seconds.
    static Script Wander();
    void Init() override {
        steps_ = 0;
        sent_ = 0;
        pending_.clear();
    }
    void UpdateFunction() override;
    // Queued operations go out one per record, after any the script's own record carries; a
    // step the script leaves empty still sends a record when one waits.
    void SetOtherParam(int32_t specialenum, int32_t param1, int32_t param2) override;
    size_t PendingOperations() const { return pending_.size(); }
    // Active steps, and the records they produced.
    uint32_t Steps() const { return steps_; }
    uint32_t Sent() const { return sent_; }

  private:
    Script script_;
    uint32_t steps_ = 0;
    uint32_t sent_ = 0;
    std::deque<SpecialParam> pending_;
};

}  // namespace naval
