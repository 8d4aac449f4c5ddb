#pragma once

// The timed regenerations of a unit's attributes and its natural and fountain
// regeneration. The attribute module drives them once per logic frame.

#include <cstdint>

#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"

namespace naval {

class AttributeModule;
class StateHasher;

class ReplyAttribute {
  public:
    explicit ReplyAttribute(AttributeModule* module) : module_(module) {}
    // Adds a timed regeneration; its entry index goes to useIndex.
    void ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                     int32_t duration, int32_t& useIndex, bool tip);
    void ChangeReplyValue(int32_t index, FInt percent, FInt value);
    // -1 stops every entry.
    void StopReply(int32_t index);
    void LogicUpdate();
    void Hash(StateHasher& h) const;

  private:
    AttributeModule* module_;
};

class SelfReplyAttrib {
  public:
    explicit SelfReplyAttrib(AttributeModule* module) : module_(module) {}
    void FountainReply(bool stop);
    void LogicUpdate();
    void Hash(StateHasher& h) const;

  private:
    AttributeModule* module_;
};

}  // namespace naval
