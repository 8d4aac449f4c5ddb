/*
 * Maps a command id to its record type through VisitCommandRecord and runs the operation on the
 * variant slot. Reading and selecting may replace the slot's record, while pack only accepts one
 * that already matches.
 */
#include "relay/wire/CSBody.h"

namespace naval::cs_relay {

plenth_drovik_interface* CSBody::select(uint64_t selector) {
    plenth_drovik_interface* record = nullptr;
    VisitCommandRecord(selector, [&](auto type) {
        using T = typename decltype(type)::type;
        T* held = std::get_if<T>(&slot_);
        // Replacing the record destroys the old one, so pointers to it obtained earlier become
        // invalid; a matching record keeps its contents.
        record = held ? held : &slot_.emplace<T>();
    });
    return record;
}

int CSBody::pack(uint64_t selector, QelWriteBuf& destBuf, uint32_t cutVer) const {
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    int result = 0;
    VisitCommandRecord(selector, [&](auto type) {
        using T = typename decltype(type)::type;
        // Tested first so that an empty slot and a mismatched one give different errors: a
        // CSPingNtf packs under 105, but under 100 yields QEL_ERR_SUSPICIOUS_SELECTOR.
        if (Empty()) {
            result = QelError::QEL_ERR_UNION_SELECTE_FIELD_IS_NULL;
        } else if (const T* held = std::get_if<T>(&slot_)) {
            result = held->pack(destBuf, cutVer);
        } else {
            // The slot holds a record of another command: never put it on the wire as this one.
            result = QelError::QEL_ERR_SUSPICIOUS_SELECTOR;
        }
    });
    return result;
}

int CSBody::unpack(uint64_t selector, QelReadBuf& srcBuf, uint32_t cutVer) {
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    int result = 0;
    VisitCommandRecord(selector, [&](auto type) {
        using T = typename decltype(type)::type;
        T* held = std::get_if<T>(&slot_);
        if (!held) held = &slot_.emplace<T>();
        result = held->unpack(srcBuf, cutVer);
    });
    return result;
}

int CSBody::visualize(uint64_t selector, QelVisualBuf& buf, int indent, char sep) {
    plenth_drovik_interface* record = select(selector);
    return record ? record->visualize(buf, indent, sep) : 0;
}

}  // namespace naval::cs_relay
