/*
 * Links a capture-point function to its point and its table row, and reads the row's cells as
 * typed values. MakeByName picks the class, Init stores the point and id, and CreatFunction then
 * looks up the row. Kinds call the base CreatFunction first, because Param reads the row found
 * there. Release drops the point and the row but keeps the id.
 */
#include "battle/objects/capture/OccupyFunctionBase.h"

#include <string>
#include <type_traits>

#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyFunctions.h"
#include "foundation/tables/CellSyntax.h"
#include "math/FInt.h"
#include "platform/engine/Debug.h"

namespace naval {

void OccupyFunctionBase::Init(OccupyPointBase* point, int32_t functionId) {
    pOccupyPoint = point;
    Function_Index = functionId;
}

bool OccupyFunctionBase::CreatFunction() {
    if (pOccupyPoint == nullptr || Function_Index < 0) return false;
    pTableItem = OccupyFunctionTableMgr::Instance().GetItem(Function_Index);
    if (pTableItem == nullptr) return false;
    E_Function_Type = pTableItem->Function_Type;
    return true;
}

void OccupyFunctionBase::Release() {
    pOccupyPoint = nullptr;
    pTableItem = nullptr;
}

void OccupyFunctionBase::Hash(StateHasher& h) const {
    h.Label("function");
    h.Add(Function_Index);
    h.Add(E_Function_Type);
    // The row goes in as held or not held: its address may differ between two runs whose state is
    // equal.
    h.Add(pTableItem != nullptr);
}

namespace {

template <class T>
std::optional<T> Read(const OccupyFunctionTableItem& row, int n) {
    if constexpr (std::is_same_v<T, FInt>) {
        // Ranges and sizes follow the battle's text-to-fixed-point rule, as positions do.
        const std::string& text = row.GetParam(n);
        FInt v;
        if (text.empty() || !CellSyntax::ToFixed(text, v)) return std::nullopt;
        return v;
    } else {
        return row.GetParam<T>(n);
    }
}

}  // namespace

template <class T>
std::optional<T> OccupyFunctionBase::Param(int n) const {
    // Without a row this ends like a bad cell, so a kind needs just one check on the optional.
    std::optional<T> value = pTableItem != nullptr ? Read<T>(*pTableItem, n) : std::nullopt;
    if (!value)
        Debug::LogError("OccupyFunction row " + std::to_string(Function_Index) + ": Function_Parameter" +
                        std::to_string(n) + " \"" + (pTableItem != nullptr ? pTableItem->GetParam(n) : "") +
                        "\" is empty or no number; the function is not made");
    return value;
}

// Param is defined here but called from the kinds' own source file, so each T in use needs its
// instantiation; another type fails at link time without one.
template std::optional<int> OccupyFunctionBase::Param<int>(int) const;
template std::optional<FInt> OccupyFunctionBase::Param<FInt>(int) const;

namespace {

template <class T>
std::unique_ptr<OccupyFunctionBase> Make() {
    return std::make_unique<T>();
}

struct Kind {
    std::string_view name;
    std::unique_ptr<OccupyFunctionBase> (*make)();
};

// The names are compared letter for letter with what ClassNameOf in the function manager returns,
// so a new kind needs an entry in both places.
constexpr Kind kKinds[] = {
    {"OccupyFunction_Buff", &Make<OccupyFunction_Buff>},
    {"OccupyFunction_CreatRole", &Make<OccupyFunction_CreatRole>},
    {"OccupyFunction_Eyes", &Make<OccupyFunction_Eyes>},
    {"OccupyFunctionAddMoney", &Make<OccupyFunctionAddMoney>},
    {"OccupyFunction_ChangeShip", &Make<OccupyFunction_ChangeShip>},
};

}  // namespace

std::unique_ptr<OccupyFunctionBase> OccupyFunctionBase::MakeByName(std::string_view name) {
    for (const Kind& k : kKinds)
        if (k.name == name) return k.make();
    return nullptr;
}

}  // namespace naval
