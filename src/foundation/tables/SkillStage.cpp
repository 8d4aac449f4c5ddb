/*
 * Turns the text cells of a skill stage into typed records, step lists and maps. Each view but the
 * buff ids is parsed on first request and kept in a mutable optional of the row, so later calls
 * return a reference to the same object. Some views build on others: step events come from the
 * event list, and the three step rule lists come from the step state record. Reading all views
 * once while the table loads leaves later calls with nothing to write, which is what lets several
 * threads share a row.
 */
#include "foundation/tables/SkillStage.h"

#include <algorithm>

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TableCell.h"
#include "foundation/tables/TableJson.h"

namespace naval {

// Names must match the table's column headings, while the member pointers decide the type each
// cell is read into. The text cells stay raw here and are parsed by the views below.
const TableColumns<SkillStage>& SkillStage::Columns() {
    static const TableColumns<SkillStage> columns = {
        {"ID", &SkillStage::ID},
        {"ReleaseInfo", &SkillStage::ReleaseInfo},
        {"TargetInfo", &SkillStage::TargetInfo},
        {"LinkInfo", &SkillStage::LinkInfo},
        {"ConsumeInfo", &SkillStage::ConsumeInfo},
        {"StepEventInfo", &SkillStage::StepEventInfo},
        {"StepStateInfo", &SkillStage::StepStateInfo},
        {"StepSoundInfo", &SkillStage::StepSoundInfo},
        {"FullAttribID", &SkillStage::FullAttribID},
        {"BuffID", &SkillStage::BuffID},
        {"PublicCD", &SkillStage::PublicCD},
        {"Icon", &SkillStage::Icon},
        {"Action", &SkillStage::Action},
    };
    return columns;
}

namespace {
using nlohmann::json;

// Shared path of the JSON views: returns the cached record, or builds it from `text` through
// `fill`. The cache is filled whatever happens, so text that fails to parse is reported once and
// then answers with defaults. Once filled, the cache is not compared with the text again, so a
// later change to the cell has no effect.
template <class R, class Fill>
const R& View(std::optional<R>& cache, const std::string& text, const SkillStage& row, const char* column,
              bool wantArray, Fill fill) {
    if (!cache) {
        // Starts from the member defaults, so `fill` needs to overwrite only what the JSON
        // supplies.
        R record{};
        if (!text.empty()) {
            const CellPlace place(SkillStage::kTable, row, column);
            if (auto j = TableJson::Parse(text, wantArray, place)) fill(*j, record, place);
        }
        cache = std::move(record);
    }
    return *cache;
}
}  // namespace

// The `false` asks for a single JSON object rather than an array. Each member is read on its own,
// so one bad value leaves the others intact.
const SkillReleaseInfo& SkillStage::ReleaseData() const {
    return View(releaseInfo, ReleaseInfo, *this, "ReleaseInfo", false,
                [](const json& j, SkillReleaseInfo& r, const CellPlace& p) {
                    TableJson::Read(j, "Type", r.Type, p);
                    TableJson::Read(j, "Range", r.Range, p);
                    TableJson::Read(j, "OutCore", r.OutCore, p);
                    TableJson::Read(j, "Rad", r.Rad, p);
                    TableJson::Read(j, "Width", r.Width, p);
                    TableJson::Read(j, "Length", r.Length, p);
                    TableJson::Read(j, "Radius", r.Radius, p);
                });
}

// Inside the class, plain `TargetInfo` is the string column, so the record type in the lambda
// needs the namespace in front.
const naval::TargetInfo& SkillStage::TargetData() const {
    return View(targetInfo, TargetInfo, *this, "TargetInfo", false,
                [](const json& j, naval::TargetInfo& r, const CellPlace& p) {
                    TableJson::Read(j, "Camp", r.Camp, p);
                    TableJson::Read(j, "Type", r.Type, p);
                    TableJson::Read(j, "Min", r.Min, p);
                    TableJson::Read(j, "Max", r.Max, p);
                    TableJson::Read(j, "IncludeSelf", r.IncludeSelf, p);
                    TableJson::Read(j, "Order", r.Order, p);
                    TableJson::Read(j, "IsUnit", r.IsUnit, p);
                });
}

const SkillLinkInfo& SkillStage::LinkData() const {
    return View(linkInfo, LinkInfo, *this, "LinkInfo", false,
                [](const json& j, SkillLinkInfo& r, const CellPlace& p) {
                    TableJson::Read(j, "Type", r.Type, p);
                    TableJson::Read(j, "StartCheckTimePoint", r.StartCheckTimePoint, p);
                    TableJson::Read(j, "CheckTime", r.CheckTime, p);
                });
}

const SkillConsumeInfo& SkillStage::ConsumeData() const {
    return View(consumeInfo, ConsumeInfo, *this, "ConsumeInfo", false,
                [](const json& j, SkillConsumeInfo& r, const CellPlace& p) {
                    TableJson::Read(j, "Type", r.Type, p);
                    TableJson::Read(j, "Num", r.Num, p);
                });
}

// The cell must be an array. Broken steps and events are kept as default entries rather than
// dropped, so the positions of the others do not shift. `StartTime` and `Processed` are not read
// from the text; they keep their initial values for the running skill to set on its copy.
const std::vector<SkillStepInfo>& SkillStage::EventData() const {
    return View(eventInfo, StepEventInfo, *this, "StepEventInfo", true,
                [](const json& j, std::vector<SkillStepInfo>& steps, const CellPlace& p) {
                    for (const json& s : j) {
                        SkillStepInfo step;
                        if (!s.is_object()) {
                            TableJson::Report(p, "a step is no JSON object; it keeps its defaults");
                            steps.push_back(step);
                            continue;
                        }
                        TableJson::Read(s, "StepIndex", step.StepIndex, p);
                        // A step without "events" is valid and has none; only a member of the
                        // wrong kind is reported.
                        if (const auto ev = s.find("events"); ev != s.end()) {
                            if (!ev->is_array())
                                TableJson::Report(p, "member \"events\" is no array; no events");
                            else
                                for (const json& e : *ev) {
                                    SkillStepEvent event;
                                    if (e.is_object()) {
                                        TableJson::Read(e, "EventId", event.EventId, p);
                                        TableJson::Read(e, "StartPoint", event.StartPoint, p);
                                    } else {
                                        TableJson::Report(
                                            p, "an event is no JSON object; it keeps its defaults");
                                    }
                                    step.events.push_back(event);
                                }
                        }
                        steps.push_back(std::move(step));
                    }
                });
}

// Yields the three rule lists still as text; `StepList` turns each into numbers separately.
const SkillStepState& SkillStage::StepState() const {
    return View(stepState, StepStateInfo, *this, "StepStateInfo", false,
                [](const json& j, SkillStepState& r, const CellPlace& p) {
                    TableJson::Read(j, "InterruptInfo", r.InterruptInfo, p);
                    TableJson::Read(j, "SkipInfo", r.SkipInfo, p);
                    TableJson::Read(j, "PressInfo", r.PressInfo, p);
                });
}

namespace {
// Second stage of parsing for a list nested in the step state record. The column name in reports
// is joined with the member, as in "StepStateInfo.SkipInfo", so that a bad list can be told from
// its two neighbours.
const std::vector<int>& StepList(std::optional<std::vector<int>>& cache, const std::string& text,
                                 const SkillStage& row, const char* member) {
    if (!cache) {
        const std::string column = std::string("StepStateInfo.") + member;
        cache = CellSyntax::IdList(text, CellPlace(SkillStage::kTable, row, column));
    }
    return *cache;
}
}  // namespace

const std::vector<int>& SkillStage::InterruptData() const {
    // Calling `StepState` here parses the JSON first if need be; the text passed on lives in that
    // cached record.
    return StepList(interruptInfo, StepState().InterruptInfo, *this, "InterruptInfo");
}
const std::vector<int>& SkillStage::SkipData() const {
    return StepList(skipInfo, StepState().SkipInfo, *this, "SkipInfo");
}
const std::vector<int>& SkillStage::PressData() const {
    return StepList(pressInfo, StepState().PressInfo, *this, "PressInfo");
}

// Fills the sound map and the sound id list in one pass over the cell, since both depend on the
// same entries. An empty cell stores two empty containers, so it too counts as read.
void SkillStage::ReadSounds() const {
    std::map<int, std::vector<SkillStepSound>> byStep;
    std::vector<int> stepOrder;
    if (!StepSoundInfo.empty()) {
        const CellPlace place(kTable, *this, "StepSoundInfo");
        for (std::string_view entry : CellSyntax::Split(StepSoundInfo, '|')) {
            const auto parts = CellSyntax::Split(entry, '-');
            // Zeros stand for parts the entry leaves out: "1-2002" gives step 1, sound 2002, time
            // 0. As "-" is the separator, no part can be negative.
            int v[3] = {0, 0, 0};
            bool ok = true;
            for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
                ok = ok && TableCell::ToInt32(parts[i], v[i]);
            // The loop looks at no more than three parts, so a longer entry such as "2-3-4-5" has
            // to be refused by its count.
            if (!ok || parts.size() > 3) {
                TableJson::Report(place, "step sound \"" + std::string(entry) +
                                             "\" is no step-sound-time entry of integers; skipped");
                continue;
            }
            SkillStepSound s;
            s.StepIndex = v[0];
            s.SoundID = v[1];
            s.TimePoint = v[2];
            auto [it, fresh] = byStep.try_emplace(s.StepIndex);
            // The map sorts by step number, so the order in which steps first appear has to be
            // recorded separately.
            if (fresh) stepOrder.push_back(s.StepIndex);
            it->second.push_back(s);
        }
    }
    // Walks step by step, not entry by entry: "5-30|2-10|5-20|2-30" groups as 5: 30, 20 and 2: 10,
    // 30, which gives 30, 20, 10 once the repeated 30 is dropped.
    std::vector<int> sounds;
    for (int step : stepOrder)
        for (const SkillStepSound& s : byStep[step])
            if (std::find(sounds.begin(), sounds.end(), s.SoundID) == sounds.end())
                sounds.push_back(s.SoundID);
    // Both caches are set together, so whichever of `SoundInfo` and `SoundList` is called first
    // serves the other as well.
    stepSoundInfo = std::move(byStep);
    soundList = std::move(sounds);
}

const std::map<int, std::vector<SkillStepSound>>& SkillStage::SoundInfo() const {
    if (!stepSoundInfo) ReadSounds();
    return *stepSoundInfo;
}

// Entries for steps 1, 2, 1 become two lists, with the events of the third entry after those of
// the first.
const std::map<int, std::vector<SkillStepEvent>>& SkillStage::StepEvents() const {
    if (!stepEvents) {
        std::map<int, std::vector<SkillStepEvent>> byStep;
        for (const SkillStepInfo& info : EventData()) {
            // The lookup creates the key, so a step without events is still present, with an empty
            // list.
            std::vector<SkillStepEvent>& list = byStep[info.StepIndex];
            list.insert(list.end(), info.events.begin(), info.events.end());
        }
        stepEvents = std::move(byStep);
    }
    return *stepEvents;
}

const std::vector<int>& SkillStage::SoundList() const {
    if (!soundList) ReadSounds();
    return *soundList;
}

// A new cached view must be added here; otherwise its first call would write to the row during a
// battle, possibly from several threads at once. `StepState` is covered by the three rule lists
// and `SoundList` by `SoundInfo`.
void SkillStage::ReadViews() const {
    if (viewsRead_) return;
    ReleaseData();
    TargetData();
    LinkData();
    ConsumeData();
    EventData();
    StepEvents();
    InterruptData();
    SkipData();
    PressData();
    SoundInfo();
    // Set last, so the flag is true only after every view above has been read.
    viewsRead_ = true;
}

// Not kept in the row: each call parses the cell and returns a new list, which is why `ReadViews`
// leaves it out.
std::vector<int> SkillStage::BuffIds() const {
    return CellSyntax::IdList(BuffID, CellPlace(kTable, *this, "BuffID"));
}

}  // namespace naval
