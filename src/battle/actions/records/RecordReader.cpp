/*
 * Fills record members through the binder and bounds how many records one stream may build.
 */
#include "battle/actions/records/RecordReader.h"

#include <optional>

namespace naval {

void RecordReader::Read(const nrbf::Object& o, std::string_view member, NullableString& out) {
    std::optional<std::string> text;
    binder_.Read(o, member, text);
    // After a failure `out` keeps its former value; a null text becomes a null string, not an
    // empty one.
    if (!Ok()) return;
    out = text ? NullableString(std::move(*text)) : NullableString();
}

void RecordReader::Read(const nrbf::Object& o, std::string_view member, FInt& out) {
    int64_t raw = 0;
    binder_.ReadFixedRaw(o, member, raw);
    if (Ok()) out = FInt::FromRaw(raw);
}

bool RecordReader::Spend(const nrbf::Object& where) {
    if (!Ok()) return false;
    // Tested before the decrement, since the unsigned budget would wrap at zero. A budget of 2
    // permits two records and fails the third.
    if (budget_ == 0) {
        Fail(where, "", "too many records: shared references expand beyond the record limit");
        return false;
    }
    --budget_;
    return true;
}

bool IsAcceptedStreamClass(std::string_view className, const StreamClassSet& accepted) {
    if (accepted.find(className) != accepted.end()) return true;
    constexpr std::string_view list = "System.Collections.Generic.List`1[[";
    if (className.substr(0, list.size()) != list) return false;
    std::string_view element = className.substr(list.size());
    // The element's class name ends at the first comma, where its assembly name follows.
    const size_t end = element.find(',');
    if (end == std::string_view::npos) return false;
    return accepted.find(element.substr(0, end)) != accepted.end();
}

}  // namespace naval
