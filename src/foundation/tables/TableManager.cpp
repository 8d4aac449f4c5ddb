/*
 * Words the log messages of the TableManager template, outside it so that the text building is not
 * repeated for each row type.
 */
#include "foundation/tables/TableManager.h"

#include "platform/engine/Debug.h"

namespace naval::detail {

// Called at each repeat with the latest earlier row: a key on rows 5, 8 and 9 logs 8 against 5,
// then 9 against 8.
void ReportDuplicateKey(std::string_view table, const std::string& key, int line, int earlierLine) {
    Debug::LogWarning("Table " + std::string(table) + " row " + std::to_string(line) + ": key " + key +
                      " repeats row " + std::to_string(earlierLine) + "; lookups return row " +
                      std::to_string(line));
}

void ReportBadKey(std::string_view table, int line, const std::string& why) {
    Debug::LogError("Table " + std::string(table) + " row " + std::to_string(line) + ": " + why +
                    "; the row cannot be looked up by key");
}

void ReportNegativeStart(std::string_view table, int startIndex) {
    Debug::LogError("Table " + std::string(table) + ": GetSomeItem from negative index " +
                    std::to_string(startIndex));
}

}  // namespace naval::detail
