#pragma once

// Small attribute tables for the attribute tests, served in place of the
// sample game's: every id 0 to 39 and 51 to 56 scaled, except 7 and 51 to 53
// additive, and a few full-attribute and unit rows.

#include <string>

#include "foundation/tables/testing/TableText.h"

namespace naval::testing {

inline std::string AttribIndexText() {
    std::string t = "编号\t代码名\t计算方式\t名称\nAttribID\tAttrib\tType\tName\n";
    for (int id = 0; id <= 56; ++id) {
        if (id > 39 && id < 51) continue;
        const bool additive = id == 7 || (id >= 51 && id <= 53);
        t += std::to_string(id) + "\tA" + std::to_string(id) + "\t" + (additive ? "1" : "0") + "\tn\n";
    }
    return t;
}

inline void AddAttributeTables(FakeTableSource& source) {
    source.Add("AttribIndex", AttribIndexText());
    source.Add("FullAttribute",
               Lines({"编号\t基础值\t成长值\t基础百分比\t百分比成长",
                      "ID\tAttribValue\tAttribValueIncrease\tAttribPercent\tAttribPercentIncrease",
                      "10\t6:100\t6:10|8:5\t\t", "11\t0:600|1:300|2:100|17:8|20:2\t\t20:35\t",
                      "12\t6:120|7:abc|6\t\t\t"}));
    source.Add("UnitBase",
               Lines({"编号\t名称\t描述\t类型\t定位\t模型\t头像\t属性\t被动技能\t主动技能\t初始物品\t品质",
                      "ID\tName\tDesc\tType\tPosition\tMoldId\tIcon\tFullAttribID\tPassiveSkill\t"
                      "EquipSkills\tDefaultItems\tQuality",
                      "11\tship\td\t7\t0\t11\th\t11\t0\t\t\t1"}));
}

}  // namespace naval::testing
