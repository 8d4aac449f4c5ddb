/*
 * Turns a camera-shake row's JSON cell into a list of shake steps. The table fills the raw text
 * through the column list, and the first request for the steps parses that text and keeps the
 * outcome in mutable members of the row. Later requests return the kept list, or null again if the
 * text could not be parsed.
 */
#include "foundation/tables/ShakeItem.h"

#include "foundation/tables/TableJson.h"

namespace naval {

const TableColumns<ShakeItem>& ShakeItem::Columns() {
    static const TableColumns<ShakeItem> columns = {
        {"Id", &ShakeItem::Id},
        {"ShakeInfo", &ShakeItem::ShakeInfo},
    };
    return columns;
}

const std::vector<ShakeAnim>* ShakeItem::AnimList() const {
    if (ShakeInfo.empty()) return nullptr;
    // The flag is separate from the list because a failed parse leaves the list unset. Setting it
    // before parsing means a bad cell is parsed and reported once, not on every call.
    if (!animRead_) {
        animRead_ = true;
        const CellPlace place(kTable, *this, "ShakeInfo");
        if (auto j = TableJson::Parse(ShakeInfo, true, place)) {
            std::vector<ShakeAnim> steps;
            for (const nlohmann::json& o : *j) {
                ShakeAnim a;
                // A bad step is still appended, so the steps after it keep their positions in the
                // list.
                if (!o.is_object()) {
                    TableJson::Report(place, "a shake step is no JSON object; the step keeps its defaults");
                    steps.push_back(a);
                    continue;
                }
                // Read as a plain int so that the range can be checked before the cast to the
                // enum. It starts at the default, which stands when the member is absent.
                int type = static_cast<int>(a.ShakeType);
                TableJson::Read(o, "Use", a.Use, place);
                TableJson::Read(o, "ShakeType", type, place);
                // The bounds match the enumerators 0 to 2 and must grow with them; a 3 is reported
                // and becomes 0.
                if (type < 0 || type > 2) {
                    TableJson::Report(place,
                                      "ShakeType " + std::to_string(type) + " names no shake kind; 0 stands");
                    type = 0;
                }
                a.ShakeType = static_cast<naval::ShakeType>(type);
                TableJson::Read(o, "Duration", a.Duration, place);
                TableJson::Read(o, "Delay", a.Delay, place);
                TableJson::Read(o, "IgnoreTimeScale", a.IgnoreTimeScale, place);
                TableJson::Read(o, "Ease", a.Ease, place);
                TableJson::Read(o, "Loops", a.Loops, place);
                TableJson::Read(o, "From", a.From, place);
                TableJson::Read(o, "To", a.To, place);
                if (const auto v = o.find("ToV3"); v != o.end()) {
                    if (v->is_object()) {
                        TableJson::Read(*v, "x", a.ToV3.x, place);
                        TableJson::Read(*v, "y", a.ToV3.y, place);
                        TableJson::Read(*v, "z", a.ToV3.z, place);
                    } else {
                        TableJson::Report(place,
                                          "member \"ToV3\" is no object of x, y, z; it keeps its default");
                    }
                }
                TableJson::Read(o, "Vibrato", a.Vibrato, place);
                TableJson::Read(o, "Randomness", a.Randomness, place);
                TableJson::Read(o, "Snapping", a.Snapping, place);
                steps.push_back(a);
            }
            animList_ = std::move(steps);
        }
    }
    // The pointer refers into this row, so it is valid only as long as the row is. An array
    // without elements gives an empty list, not null.
    return animList_ ? &*animList_ : nullptr;
}

}  // namespace naval
