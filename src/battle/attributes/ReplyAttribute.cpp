#include "battle/attributes/ReplyAttribute.h"

// Regeneration rules are filled in with the shields; until then the entries do nothing.

namespace naval {

void ReplyAttribute::ReplyAttrib(AttributeTarget, FInt, FInt, FInt, int32_t, int32_t& useIndex, bool) {
    useIndex = -1;
}
void ReplyAttribute::ChangeReplyValue(int32_t, FInt, FInt) {}
void ReplyAttribute::StopReply(int32_t) {}
void ReplyAttribute::LogicUpdate() {}
void ReplyAttribute::Hash(StateHasher&) const {}

void SelfReplyAttrib::FountainReply(bool) {}
void SelfReplyAttrib::LogicUpdate() {}
void SelfReplyAttrib::Hash(StateHasher&) const {}

}  // namespace naval
