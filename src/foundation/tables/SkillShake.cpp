/*
 * Maps the two columns that link a row id to a camera shake id.
 */
#include "foundation/tables/SkillShake.h"

namespace naval {

const TableColumns<SkillShake>& SkillShake::Columns() {
    static const TableColumns<SkillShake> columns = {
        {"Id", &SkillShake::Id},
        {"ShakeId", &SkillShake::ShakeId},
    };
    return columns;
}

}  // namespace naval
