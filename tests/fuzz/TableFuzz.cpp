// Feeds arbitrary text to the table parser as any of the 38 tables, so that every
// row class's cell conversions and JSON cells are read, and to the cell syntaxes
// directly. The first byte picks the table (or, past the tables, the cell reader).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/TableJson.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/TableSource.h"
#include "FuzzSupport.h"
#include "platform/engine/TextAsset.h"

namespace {

using namespace naval;

using fuzz::Check;

// The table names, in the registry's order (read once from it with an empty source).
const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        TableSource::Set([](std::string_view) -> Object* { return nullptr; });
        for (const ITableManager* m : TableRegistry::All()) out.emplace_back(m->TableName());
        return out;
    }();
    return names;
}

void Table(const std::string& name, std::string_view text) {
    TextAsset asset(name, std::string(text));
    TableSource::Set([&](std::string_view) -> Object* { return &asset; });
    const std::unique_ptr<ITableManager> m = TableRegistry::Load(name);
    TableSource::Set([](std::string_view) -> Object* { return nullptr; });
    Check(m != nullptr);
    for (std::size_t i = 0; i < m->ItemCount(); ++i) (void)m->RowText(i);
}

void Cells(std::string_view text) {
    const CellPlace place("Fuzz", 3, "Cell");
    (void)CellSyntax::IdList(text, place);
    (void)CellSyntax::TextArray(text);
    (void)CellSyntax::IntArray(text, place);
    (void)CellSyntax::AttribList(text, place);
    (void)CellSyntax::FloatVector(text, {}, place);
    (void)CellSyntax::LooseVector(text, place);
    (void)CellSyntax::FixedVector(text, 2, place);
    for (bool array : {false, true}) {
        const auto j = TableJson::Parse(text, array, place);
        if (!j) continue;
        Check(array ? j->is_array() : j->is_object());
        if (array) continue;
        int i = 0;
        float f = 0;
        bool b = false;
        std::string s;
        std::vector<int> v;
        TableJson::Read(*j, "i", i, place);
        TableJson::Read(*j, "f", f, place);
        TableJson::Read(*j, "b", b, place);
        TableJson::Read(*j, "s", s, place);
        TableJson::Read(*j, "v", v, place);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    naval::fuzz::QuietConsole();
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string>& names = TableNames();
    const std::size_t pick = data[0] % (names.size() + 1);
    if (pick < names.size())
        Table(names[pick], rest);
    else
        Cells(rest);
    return 0;
}
