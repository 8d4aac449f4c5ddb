#include "battle/actions/skills/SkillRecordText.h"

#include <nlohmann/json.hpp>

namespace naval {

namespace {
using Json = nlohmann::ordered_json;

// FInt values as decimal numbers: the text is for logs and tools, never read back into a battle.
Json Number(FInt v) {
    return v.ToDouble();
}
Json Point(const Vector2d& v) {
    return Json::array({Number(v.x), Number(v.y)});
}
}  // namespace

std::string ToString(const SkillReleaseInfo& r) {
    return Json{{"Type", r.Type},   {"Range", r.Range},   {"OutCore", r.OutCore}, {"Rad", r.Rad},
                {"Width", r.Width}, {"Length", r.Length}, {"Radius", r.Radius}}
        .dump();
}

std::string ToString(const SkillLinkInfo& r) {
    return Json{{"Type", r.Type}, {"StartCheckTimePoint", r.StartCheckTimePoint}, {"CheckTime", r.CheckTime}}
        .dump();
}

std::string ToString(const SkillConsumeInfo& r) {
    return Json{{"Type", r.Type}, {"Num", r.Num}}.dump();
}

std::string ToString(const TargetInfo& r) {
    return Json{{"Camp", r.Camp},
                {"Type", r.Type},
                {"Min", r.Min},
                {"Max", r.Max},
                {"IncludeSelf", r.IncludeSelf},
                {"Order", r.Order},
                {"IsUnit", r.IsUnit}}
        .dump();
}

std::string ToString(const SelfInfo& r) {
    const TransformData& t = r.TransData;
    const Json trans{{"Pos", Point(t.Pos)},
                     {"Orientation", Number(t.Orientation)},
                     {"DefSize", Point(t.DefSize)},
                     {"Radiu", Number(t.Radiu)},
                     {"Euler", Json::array({t.Euler[0], t.Euler[1], t.Euler[2]})}};
    return Json{{"Own", static_cast<int>(r.Own)},
                {"Camp", static_cast<int>(r.Camp)},
                {"RoleIndex", r.RoleIndex},
                {"TransData", trans}}
        .dump();
}

std::string ToString(const RangeModeInfo& r) {
    return Json{{"RangeMode", r.RangeMode},   {"OffsetPosX", r.OffsetPosX}, {"OffsetPosZ", r.OffsetPosZ},
                {"Width", r.Width},           {"Length", r.Length},         {"Radiu", r.Radiu},
                {"OutOwner", r.OutOwner},     {"OffsetAngX", r.OffsetAngX}, {"OffsetAngY", r.OffsetAngY},
                {"OffsetAngZ", r.OffsetAngZ}, {"OffsetPosY", r.OffsetPosY}}
        .dump();
}

}  // namespace naval
