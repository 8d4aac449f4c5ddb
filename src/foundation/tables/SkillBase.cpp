/*
 * Produces a skill's description for a level and its list of stage ids from two text cells of the
 * row. The description is built by substituting placeholders in the template, and the last
 * non-empty result is kept in the row along with its level. The stage ids are parsed through a
 * kept cell, which the row's load hook already fills.
 */
#include "foundation/tables/SkillBase.h"

#include "foundation/tables/CellSyntax.h"
#include "platform/engine/Debug.h"

namespace naval {

const TableColumns<SkillBase>& SkillBase::Columns() {
    static const TableColumns<SkillBase> columns = {
        {"ID", &SkillBase::ID},           {"Name", &SkillBase::Name},       {"Desc", &SkillBase::Desc},
        {"Passive", &SkillBase::Passive}, {"StageID", &SkillBase::StageID},
    };
    return columns;
}

namespace {
// `from` must not be empty, or the search would match forever. Stepping past the inserted text
// keeps a replacement that contains `from` from being replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}
}  // namespace

std::string SkillBase::GetDesc(int level) const {
    const int L = level < 1 ? 1 : level;
    if (Desc.empty()) return {};
    // Only the level is compared, so a changed template is not noticed until another level is
    // asked for. An empty result does not count as kept and is built again.
    if (L == localLevel && !desc.empty()) return desc;
    localLevel = L;
    std::string text = Desc;
    // Each pass removes the placeholder at the first "{" and the replacement
    // holds no brace, so the loop ends.
    for (std::size_t s = text.find('{'); s != std::string::npos; s = text.find('{')) {
        // The closing brace is searched after the opening one: a stray "}"
        // in front of it cannot give a negative length.
        const std::size_t e = text.find('}', s);
        const std::size_t inner = text.find('{', s + 1);
        // With "{a{b}c}" the next "{" comes before the first "}", so the loop must stop: the text
        // is left unchanged, and searching again would find the same brace.
        if (e == std::string::npos || (inner != std::string::npos && inner < e)) {
            Debug::LogError(CellPlace(kTable, *this, "Desc").Describe() + ": " +
                            (e == std::string::npos ? "\"{\" without a closing \"}\""
                                                    : "a placeholder holds another \"{\"") +
                            " at byte " + std::to_string(s) + " of \"" + Desc +
                            "\"; the rest stays as written");
            break;
        }
        const std::string placeholder = text.substr(s, e - s + 1);
        const auto parts =
            CellSyntax::Split(std::string_view(placeholder).substr(1, placeholder.size() - 2), '|');
        // Levels count from 1 and parts from 0: for "{100|150|200}" level 2 takes part 1, "150",
        // and level 4 finds only three parts and gives nothing.
        const std::string replacement = parts.size() >= static_cast<std::size_t>(L)
                                            ? std::string(parts[static_cast<std::size_t>(L - 1)])
                                            : "";
        // Replaces every identical placeholder in one pass, so "{5|6} and {5|6}" at level 2
        // becomes "6 and 6".
        ReplaceAll(text, placeholder, replacement);
    }
    desc = text;
    return desc;
}

const std::vector<int>& SkillBase::StageIds() const {
    return stageIds_.Get(StageID, [this] { return CellSyntax::IdList(StageID, CellPlace(kTable, *this, "StageID")); });
}

}  // namespace naval
