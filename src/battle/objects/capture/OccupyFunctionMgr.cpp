/*
 * Makes a capture point's functions from its id list, remakes them in place when asked again, and
 * steps, hashes and releases them. The manager looks up an id's row and hands the row's type to a
 * factory, which turns it into a class name, lets MakeByName build the object and runs Init and
 * CreatFunction on it. If one of these steps fails, the new factory stays in the list without a
 * function.
 */
#include "battle/objects/capture/OccupyFunctionMgr.h"

#include <string>

#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyPointBase.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "foundation/tables/OccupyFunctionTableItem.h"

namespace naval {

namespace {

// The class name of a function type: its `OccupyPointID` member's name, or its digits.
std::string ClassNameOf(int32_t type) {
    switch (static_cast<OccupyPointID>(type)) {
        case OccupyPointID::OccupyFunction_Buff:
            return "OccupyFunction_Buff";
        case OccupyPointID::OccupyFunction_CreatRole:
            return "OccupyFunction_CreatRole";
        case OccupyPointID::OccupyFunction_Eyes:
            return "OccupyFunction_Eyes";
        case OccupyPointID::OccupyFunctionAddMoney:
            return "OccupyFunctionAddMoney";
        case OccupyPointID::OccupyFunction_ChangeShip:
            return "OccupyFunction_ChangeShip";
        default:
            break;
    }
    // Reached by types without a class: neither form of name below is in kKinds, so MakeByName
    // returns null and the factory stays empty.
    if (type >= 105 && type <= 117) return "OccupyPointID_" + std::to_string(type);
    return std::to_string(type);
}

}  // namespace

// ---- Factory ----------------------------------------------------------------------------

void OccupyFunctionFactory::CreatOccupyFunction(int32_t type, OccupyPointBase* point, int32_t functionId) {
    // The factory keeps its own pointer to the point, because the function's pointer is cleared by
    // Release and AgainCreatFunction has to pass it to Init once more.
    pOccupyPoint = point;
    std::unique_ptr<OccupyFunctionBase> function = OccupyFunctionBase::MakeByName(ClassNameOf(type));
    if (!function) return;
    function->Init(point, functionId);
    // A row the kind cannot use makes no function (it was logged by the kind).
    if (!function->CreatFunction()) {
        function->Release();
        return;
    }
    pOccupyFunction = std::move(function);
}

// Release comes first so that what the last capture made (roles, an eye) is gone before the new
// owner's is made. On a false result from CreatFunction the function object stays in the factory,
// initialised but not made.
bool OccupyFunctionFactory::AgainCreatFunction() {
    if (!pOccupyFunction) return false;
    const int32_t id = pOccupyFunction->Function_Index;
    pOccupyFunction->Release();
    pOccupyFunction->Init(pOccupyPoint, id);
    return pOccupyFunction->CreatFunction();
}

void OccupyFunctionFactory::Logic() {
    if (pOccupyFunction) pOccupyFunction->Logic();
}

void OccupyFunctionFactory::Release() {
    if (pOccupyFunction) pOccupyFunction->Release();
}

// ---- Manager ----------------------------------------------------------------------------

OccupyFunctionMgr* OccupyFunctionMgr::GetInstance() {
    OccupyPointMgr* points = OccupyPointMgr::CurrentInstance();
    return points != nullptr ? &points->Functions() : nullptr;
}

OccupyFunctionMgr::FactoryList* OccupyFunctionMgr::Find(int32_t pointIndex) {
    for (auto& [index, list] : OccupyFunctionDic)
        if (index == pointIndex) return &list;
    return nullptr;
}

const OccupyFunctionMgr::FactoryList* OccupyFunctionMgr::GetFuncList(int32_t pointIndex) const {
    for (const auto& [index, list] : OccupyFunctionDic)
        if (index == pointIndex) return &list;
    return nullptr;
}

// With ids 5, -1, 7 the first call appends factories for 5 and 7; a second call finds both by
// Function_Index and remakes them for the current owner, appending nothing if both succeed.
void OccupyFunctionMgr::CreateOccupyFunction(OccupyPointBase* point) {
    if (point == nullptr) return;
    const OccupyFunctionTableMgr& table = OccupyFunctionTableMgr::Instance();
    for (const int32_t id : point->OccupyFunctionIDs) {
        if (id < 0) continue;
        const OccupyFunctionTableItem* row = table.GetItem(id);
        // A missing row ends the point's list here.
        if (row == nullptr) return;
        // Looked up again for each id: the emplace_back below may move the pairs, which would
        // leave an earlier pointer dangling.
        FactoryList* list = Find(point->m_Index);
        if (list == nullptr) {
            OccupyFunctionDic.emplace_back(point->m_Index, FactoryList{});
            auto factory = std::make_unique<OccupyFunctionFactory>();
            factory->CreatOccupyFunction(row->Function_Type, point, id);
            OccupyFunctionDic.back().second.push_back(std::move(factory));
            continue;
        }
        bool matched = false;
        bool last = false;
        // By index: remaking a function may spawn roles but never touches the lists.
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            OccupyFunctionFactory& factory = *(*list)[i];
            // An empty factory cannot match, so an id that made nothing before is tried afresh in
            // a new factory below.
            if (!factory.pOccupyFunction || factory.pOccupyFunction->Function_Index != id) continue;
            matched = true;
            // With several matches the last result decides: false then true appends nothing, true
            // then false appends a new factory.
            last = factory.AgainCreatFunction();
        }
        if (matched && last) continue;
        auto factory = std::make_unique<OccupyFunctionFactory>();
        factory->CreatOccupyFunction(row->Function_Type, point, id);
        list->push_back(std::move(factory));
    }
}

void OccupyFunctionMgr::Logic() {
    for (auto& [index, list] : OccupyFunctionDic)
        for (size_t i = 0; i < list.size(); ++i) list[i]->Logic();
}

// The functions are released before the lists go, because the kinds give back their roles and eyes
// in Release and not in a destructor.
void OccupyFunctionMgr::Release() {
    for (auto& [index, list] : OccupyFunctionDic)
        for (auto& factory : list) factory->Release();
    OccupyFunctionDic.clear();
}

void OccupyFunctionMgr::Hash(StateHasher& h) const {
    h.Label("functions");
    h.Add(static_cast<uint64_t>(OccupyFunctionDic.size()));
    for (const auto& [index, list] : OccupyFunctionDic) {
        h.Label("point");
        h.Add(index);
        h.Add(static_cast<uint64_t>(list.size()));
        for (const auto& factory : list) {
            // The flag keeps an empty factory distinct from a made one, so two runs that differ in
            // a failed row differ in the hash.
            h.Add(factory->pOccupyFunction != nullptr);
            if (factory->pOccupyFunction) factory->pOccupyFunction->Hash(h);
        }
    }
}

}  // namespace naval
