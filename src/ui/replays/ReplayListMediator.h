#pragma once

// The replay list's behaviour: every time it shows it reads the player's replays again (newest
// first, a page of rows at a time). A row shows the date, the war level, the length, the
// player's ship by its table name and the result, or, for a file that cannot be played, the
// note that says why. Play hands the file to the replay player the client installed; Keep keeps
// it for good (again: lets it go); Delete asks first.

#include <string>
#include <vector>

#include "app/windows/WindowMediator.h"
#include "battle/loop/replay/ReplayLibrary.h"

namespace naval {

class ReplayListView;
class GameObject;

class ReplayListMediator final : public WindowMediator {
  public:
    static constexpr int kRowsPerPage = 6;

    ReplayListView* view = nullptr;

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override { Refresh(); }
    void OnHide() override {}

    // Reads the library again and shows the current page.
    void Refresh();
    void Play(int slot);
    void Keep(int slot);
    void AskDelete(int slot);
    void ConfirmDelete();
    void CancelDelete();
    void Turn(int pages);

    // The texts of a row's cells, as the list shows them.
    static std::string DateText(int64_t date);
    static std::string LevelText(int32_t level);
    static std::string ShipText(int32_t shipId);
    static std::string ResultText(ReplayResult result);

    const std::vector<ReplayRow>& Shown() const { return rows_; }
    int CurrentPage() const { return page_; }

  private:
    GameObject* Slot(int slot) const;
    const ReplayRow* RowAt(int slot) const;
    void Say(const std::string& text);
    void Fill(int slot, const ReplayRow* row);

    std::vector<ReplayRow> rows_;
    int page_ = 0;
    std::string pendingDelete_;
};

}  // namespace naval
