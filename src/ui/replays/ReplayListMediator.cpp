/*
 * Shows the replay library a page at a time and turns button clicks into library calls. Refresh
 * copies the library's rows into rows_, brings page_ back into range and fills the six slots;
 * RowAt later maps a clicked slot back to a row of that copy. Keep, ConfirmDelete and Turn
 * therefore end in Refresh, so the slots on screen and rows_ agree. Deletion takes two steps that
 * share pendingDelete_: AskDelete stores the file name, then ConfirmDelete or CancelDelete clears
 * it.
 */
#include "ui/replays/ReplayListMediator.h"

#include <ctime>

#include "app/windows/UIButtonTrigger.h"
#include "battle/loop/replay/PlayerReplays.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "ui/replays/ReplayListView.h"
#include "ui/replays/ReplayScreens.h"

namespace naval {

namespace {

// A null row or a missing child gives null, so SetCell skips a cell that the window does not have.
// The cell may be a path, such as "Keep/Label".
Text* CellText(GameObject* row, const char* cell) {
    Transform* t = row != nullptr ? row->transform()->Find(cell) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<Text>() : nullptr;
}

void SetCell(GameObject* row, const char* cell, const std::string& text) {
    if (Text* t = CellText(row, cell)) t->SetText(text);
}

GameObject* Child(GameObject* row, const char* name) {
    Transform* t = row != nullptr ? row->transform()->Find(name) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

// Adapts an action without arguments to the trigger's handler, which receives the clicked object.
// The handler is assigned, so it replaces an earlier one.
void OnClick(GameObject* go, std::function<void()> action) {
    if (go != nullptr) UIButtonTrigger::Get(go)->onClick = [action = std::move(action)](GameObject*) { action(); };
}

void NoClick(GameObject* go) {
    if (go != nullptr) UIButtonTrigger::Get(go)->onClick = nullptr;
}

}  // namespace

void ReplayListMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

std::string ReplayListMediator::DateText(int64_t date) {
    if (date <= 0) return "?";
    const auto t = static_cast<std::time_t>(date);
    std::tm local{};
    // The text follows the machine's time zone, so the same date can read differently elsewhere.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string ReplayListMediator::LevelText(int32_t level) {
    return level > 0 ? "战场 " + std::to_string(level) : "?";
}

std::string ReplayListMediator::ShipText(int32_t shipId) {
    if (shipId <= 0) return "?";
    const UnitBase* unit = UnitBaseManager::Instance().GetItem(shipId);
    // A ship missing from the table, or one without a name there, is shown by its number.
    return unit != nullptr && !unit->Name.empty() ? unit->Name : std::to_string(shipId);
}

std::string ReplayListMediator::ResultText(ReplayResult result) {
    switch (result) {
        case ReplayResult::Win:
            return "胜利";
        case ReplayResult::Lose:
            return "失败";
        case ReplayResult::Unfinished:
            return "未完";
        // Leaves the switch for the same "?" that a value outside the enum gets.
        case ReplayResult::Unknown:
            break;
    }
    return "?";
}

void ReplayListMediator::OnRegister() {
    if (view == nullptr) return;
    OnClick(view->CloseBtn, [this] {
        // Drops an open question before closing, so that the confirmation is not still up when the
        // list shows again.
        CancelDelete();
        if (view != nullptr) view->CloseWindow();
    });
    OnClick(view->PrevBtn, [this] { Turn(-1); });
    OnClick(view->NextBtn, [this] { Turn(1); });
    OnClick(view->ConfirmYes, [this] { ConfirmDelete(); });
    OnClick(view->ConfirmNo, [this] { CancelDelete(); });
    // The handlers capture the slot, not a row: which replay it means is looked up at the click,
    // so they stay right after a page turn or a deletion.
    for (int slot = 0; slot < kRowsPerPage; ++slot) {
        GameObject* row = Slot(slot);
        OnClick(Child(row, "Play"), [this, slot] { Play(slot); });
        OnClick(Child(row, "Keep"), [this, slot] { Keep(slot); });
        OnClick(Child(row, "Delete"), [this, slot] { AskDelete(slot); });
    }
    Refresh();
}

// The handlers hold this mediator's pointer, so they must be gone before it is.
void ReplayListMediator::OnRemove() {
    if (view == nullptr) return;
    for (GameObject* go : {view->CloseBtn, view->PrevBtn, view->NextBtn, view->ConfirmYes, view->ConfirmNo}) NoClick(go);
    for (int slot = 0; slot < kRowsPerPage; ++slot)
        for (const char* button : {"Play", "Keep", "Delete"}) NoClick(Child(Slot(slot), button));
}

GameObject* ReplayListMediator::Slot(int slot) const {
    if (view == nullptr || view->Rows == nullptr) return nullptr;
    return Child(view->Rows, ("Row" + std::to_string(slot)).c_str());
}

const ReplayRow* ReplayListMediator::RowAt(int slot) const {
    // With page_ 1, slot 2 is index 1 * 6 + 2 = 8. The pointer returned points into rows_ and is
    // valid only until the next Refresh.
    const size_t i = static_cast<size_t>(page_) * kRowsPerPage + static_cast<size_t>(slot);
    return slot >= 0 && slot < kRowsPerPage && i < rows_.size() ? &rows_[i] : nullptr;
}

void ReplayListMediator::Say(const std::string& text) {
    if (view != nullptr && view->Message != nullptr) view->Message->SetText(text);
}

void ReplayListMediator::Refresh() {
    ReplayLibrary* library = PlayerReplays::Library();
    rows_ = library != nullptr ? library->List() : std::vector<ReplayRow>{};
    // Rounds up: 8 rows give (8 + 5) / 6 = 2 pages. An empty list counts as one page, which keeps
    // the clamp's upper bound at 0 rather than -1.
    const int pages = rows_.empty() ? 1 : static_cast<int>((rows_.size() + kRowsPerPage - 1) / kRowsPerPage);
    // Catches a page that no longer exists after deletions as well as a step past either end by
    // Turn.
    page_ = std::clamp(page_, 0, pages - 1);
    if (view == nullptr) return;
    if (view->Empty != nullptr) view->Empty->SetActive(rows_.empty());
    if (view->Page != nullptr)
        view->Page->SetText(rows_.empty() ? std::string()
                                          : std::to_string(page_ + 1) + " / " + std::to_string(pages));
    if (view->PrevBtn != nullptr) view->PrevBtn->SetActive(page_ > 0);
    if (view->NextBtn != nullptr) view->NextBtn->SetActive(page_ + 1 < pages);
    for (int slot = 0; slot < kRowsPerPage; ++slot) Fill(slot, RowAt(slot));
}

// A null row hides the slot, which happens on a last page that is not full.
void ReplayListMediator::Fill(int slot, const ReplayRow* row) {
    GameObject* go = Slot(slot);
    if (go == nullptr) return;
    go->SetActive(row != nullptr);
    if (row == nullptr) return;
    SetCell(go, "Date", DateText(row->date));
    // The battle's details are blanked for an unplayable file. They must be written even so, as
    // the slot may still hold the texts of another row.
    SetCell(go, "Level", row->playable ? LevelText(row->warLevel) : "");
    SetCell(go, "Length", row->playable ? ReplayLibrary::Length(row->frames) : "");
    SetCell(go, "Ship", row->playable ? ShipText(row->shipId) : "");
    SetCell(go, "Result", row->playable ? ResultText(row->result) : "");
    SetCell(go, "Note", row->playable ? "" : "无法播放：文件已损坏");
    SetCell(go, "Keep/Label", row->kept ? "已保留" : "保留");
    // Only Play is hidden for a damaged file; Keep and Delete stay usable.
    if (GameObject* play = Child(go, "Play")) play->SetActive(row->playable);
}

void ReplayListMediator::Play(int slot) {
    const ReplayRow* row = RowAt(slot);
    ReplayLibrary* library = PlayerReplays::Library();
    if (row == nullptr || library == nullptr) return;
    if (!row->playable) {
        Say(row->note);
        return;
    }
    const std::filesystem::path file = library->ReplayFolder() / row->file;
    const ReplayScreens::Player& player = ReplayScreens::GetPlayer();
    std::string error;
    if (!player) {
        Say("回放窗口还没有装好；可用 naval --replay " + file.string() + " 播放");
        return;
    }
    Debug::Log("replays: playing " + file.string());
    if (!player(file, error)) Say(error);
}

void ReplayListMediator::Keep(int slot) {
    const ReplayRow* row = RowAt(slot);
    ReplayLibrary* library = PlayerReplays::Library();
    if (row == nullptr || library == nullptr) return;
    std::string error;
    // The row is the list's own copy and still holds the state from before the call: kept here
    // means that the replay has just been let go.
    if (!library->Keep(row->file, !row->kept, error)) Say(error);
    else Say(row->kept ? "这段录像不再保留，之后会按时间被清理" : "这段录像会一直保留");
    // Comes last because it replaces rows_ and leaves the row pointer dangling.
    Refresh();
}

void ReplayListMediator::AskDelete(int slot) {
    const ReplayRow* row = RowAt(slot);
    if (row == nullptr || view == nullptr) return;
    // Remembers the file name instead of the slot, so a Refresh while the question is open cannot
    // turn the answer towards another replay.
    pendingDelete_ = row->file;
    if (view->ConfirmText != nullptr)
        view->ConfirmText->SetText("删除这段录像？\n" + DateText(row->date) + "  " +
                                   (row->playable ? ReplayLibrary::Length(row->frames) : row->file));
    if (view->Confirm != nullptr) view->Confirm->SetActive(true);
    // The question is answered first: Esc (the topmost close control) is its cancel.
    if (view->CloseBtn != nullptr) view->CloseBtn->SetActive(false);
}

void ReplayListMediator::ConfirmDelete() {
    ReplayLibrary* library = PlayerReplays::Library();
    // Copied first, since CancelDelete clears pendingDelete_. An empty name means that no question
    // was open.
    const std::string file = pendingDelete_;
    CancelDelete();
    if (file.empty() || library == nullptr) return;
    std::string error;
    if (library->Delete(file, error)) {
        Debug::Log("replays: " + file + " deleted");
        Say("录像已删除");
    } else {
        Say(error);
    }
    // Runs after a failed deletion too, so the list shows what the library now holds.
    Refresh();
}

void ReplayListMediator::CancelDelete() {
    pendingDelete_.clear();
    if (view == nullptr) return;
    if (view->Confirm != nullptr) view->Confirm->SetActive(false);
    if (view->CloseBtn != nullptr) view->CloseBtn->SetActive(true);
}

void ReplayListMediator::Turn(int pages) {
    page_ += pages;
    Refresh();
}

}  // namespace naval
