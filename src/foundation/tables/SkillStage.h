#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include <map>
#include <optional>
#include <vector>

#include "foundation/tables/SkillRecords.h"

namespace naval {

// Row of "SkillStage": one stage of a skill.
class SkillStage : public TableRow<SkillStage, int> {
  public:
    static constexpr std::string_view kTable = "SkillStage";

    int ID = 0;
    std::string ReleaseInfo;
    std::string TargetInfo;
    std::string LinkInfo;
    std::string ConsumeInfo;
    std::string StepEventInfo;
    std::string StepStateInfo;
    std::string StepSoundInfo;
    int FullAttribID = 0;
    std::string BuffID;
    int PublicCD = 0;
    std::string Icon;
    std::string Action;

    int RowKey() const { return ID; }
    static const TableColumns<SkillStage>& Columns();

    // Views of the text columns, kept for the process. A table reads them all as it loads
    // (Derive), so that battles, on any thread, only read them; a row held outside a table reads
    // each on first use. An empty column gives the record's defaults; malformed text is reported
    // once and gives the defaults as well.
    const SkillReleaseInfo& ReleaseData() const;
    const naval::TargetInfo& TargetData() const;
    const SkillLinkInfo& LinkData() const;
    const SkillConsumeInfo& ConsumeData() const;
    const std::vector<SkillStepInfo>& EventData() const;
    // Step number to its events: EventData by step, a step named twice keeping one list with
    // the entries in row order.
    const std::map<int, std::vector<SkillStepEvent>>& StepEvents() const;
    const SkillStepState& StepState() const;
    const std::vector<int>& InterruptData() const;
    const std::vector<int>& SkipData() const;
    const std::vector<int>& PressData() const;
    // Step number to its sounds, from "step-sound-time|...": missing parts
    // are 0; an entry whose parts are no integers is reported and skipped.
    const std::map<int, std::vector<SkillStepSound>>& SoundInfo() const;
    // The distinct sound ids, steps in first-seen order.
    const std::vector<int>& SoundList() const;
    std::vector<int> BuffIds() const;
    // Reads every view at once: a battle does so when it sets a skill up, so that its steps
    // find them read.
    void ReadViews() const;
    void Derive() { ReadViews(); }

  private:
    void ReadSounds() const;

    mutable std::optional<SkillReleaseInfo> releaseInfo;
    mutable std::optional<naval::TargetInfo> targetInfo;
    mutable std::optional<SkillLinkInfo> linkInfo;
    mutable std::optional<SkillConsumeInfo> consumeInfo;
    mutable std::optional<std::vector<SkillStepInfo>> eventInfo;
    mutable std::optional<std::map<int, std::vector<SkillStepEvent>>> stepEvents;
    mutable std::optional<SkillStepState> stepState;
    mutable std::optional<std::vector<int>> interruptInfo;
    mutable std::optional<std::vector<int>> skipInfo;
    mutable std::optional<std::vector<int>> pressInfo;
    mutable std::optional<std::map<int, std::vector<SkillStepSound>>> stepSoundInfo;
    mutable std::optional<std::vector<int>> soundList;
    // ReadViews has run: each skill set-up asks again, and its views stay read.
    mutable bool viewsRead_ = false;
};

class SkillStageManager : public TableManager<SkillStage, SkillStageManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
