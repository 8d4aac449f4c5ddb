#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/ITableManager.h"
#include "foundation/tables/Singleton.h"
#include "foundation/tables/TableParser.h"

namespace naval {

namespace detail {
void ReportDuplicateKey(std::string_view table, const std::string& key, int line, int earlierLine);
void ReportBadKey(std::string_view table, int line, const std::string& why);
void ReportNegativeStart(std::string_view table, int startIndex);
}  // namespace detail

// The rows of one table and lookups by key. TItem names its table
// (`TItem::kTable`), its columns (`TItem::Columns()`) and its key
// (`RowKey()`); a row class with a composite key may also offer
// `bool KeyProblem(std::string&) const`, and such rows are left out of the
// key map. A row class may also offer `void Derive()`, called once per row
// after loading. Rows belong to the manager; callers get const access only.
template <class TItem, class TMgr>
class TableManager : public Singleton<TMgr>, public ITableManager {
  public:
    using KeyType = typename TItem::KeyType;
    using ItemType = TItem;
    using FilterItems = std::function<bool(const TItem&)>;

    // Reads the table through TableSource.
    TableManager() { Fill(TableParser::Parse<TItem>(TItem::kTable)); }
    // Holds the given rows, as if parsed (tests, tools).
    explicit TableManager(std::optional<std::vector<TItem>> rows) { Fill(std::move(rows)); }

    std::string_view TableName() const override { return TItem::kTable; }
    std::size_t ItemCount() const override { return mItemArray.size(); }
    const ITableItem& ItemAt(std::size_t index) const override { return mItemArray.at(index); }
    bool Loaded() const override { return loaded_; }
    std::string RowText(std::size_t index) const override {
        std::string out;
        const TItem& row = mItemArray.at(index);
        for (const auto& column : TItem::Columns()) {
            if (!out.empty()) out += '\t';
            out += column.Get(row);
        }
        return out;
    }

    const std::vector<TItem>& TableData() const { return mItemArray; }

    // The last row of that key, or null; a key of the other kind never matches.
    const TItem* GetItem(int key) const {
        if constexpr (std::is_same_v<KeyType, int>) {
            if (key >= 0 && static_cast<std::size_t>(key) < mDenseIndex.size()) {
                const int32_t at = mDenseIndex[static_cast<std::size_t>(key)];
                return at < 0 ? nullptr : &mItemArray[static_cast<std::size_t>(at)];
            }
            const auto it = mKeyItemMap.find(key);
            return it == mKeyItemMap.end() ? nullptr : &mItemArray[it->second];
        } else {
            (void)key;
            return nullptr;
        }
    }
    const TItem* GetItem(std::string_view key) const {
        if constexpr (std::is_same_v<KeyType, std::string>) {
            const auto it = mKeyItemMap.find(key);
            return it == mKeyItemMap.end() ? nullptr : &mItemArray[it->second];
        } else {
            (void)key;
            return nullptr;
        }
    }
    const TItem* GetItem(const char* key) const { return GetItem(std::string_view(key)); }

    const std::vector<TItem>& GetAllItem() const { return mItemArray; }
    std::vector<const TItem*> GetAllItem(const FilterItems& FilterFunc) const {
        std::vector<const TItem*> out;
        for (const TItem& item : mItemArray)
            if (!FilterFunc || FilterFunc(item)) out.push_back(&item);
        return out;
    }

    // Rows [startIndex, min(endIndex, count)); nothing when startIndex is
    // beyond the row count or negative (reported).
    std::optional<std::vector<const TItem*>> GetSomeItem(int startIndex, int endIndex) const {
        if (startIndex < 0) {
            detail::ReportNegativeStart(TItem::kTable, startIndex);
            return std::nullopt;
        }
        const std::size_t count = mItemArray.size();
        const auto start = static_cast<std::size_t>(startIndex);
        if (start > count) return std::nullopt;
        const std::size_t end = endIndex < 0 ? 0 : std::min(static_cast<std::size_t>(endIndex), count);
        std::vector<const TItem*> out;
        for (std::size_t i = start; i < end; ++i) out.push_back(&mItemArray[i]);
        return out;
    }

  protected:
    std::vector<TItem> mItemArray;
    std::conditional_t<std::is_same_v<KeyType, int>, std::unordered_map<int, std::size_t>,
                       std::map<std::string, std::size_t, std::less<>>>
        mKeyItemMap;

  private:
    // Small non-negative keys (attribute, unit and level ids) are answered from an array: the
    // battle looks some of them up thousands of times a frame. Larger keys (beyond this, or four
    // times the row count) stay in the map only.
    static constexpr std::size_t kDenseKeyLimit = 4096;
    std::vector<int32_t> mDenseIndex;

    void Fill(std::optional<std::vector<TItem>> rows) {
        loaded_ = rows.has_value();
        if (!rows) return;
        mItemArray = std::move(*rows);
        // Values a row derives from its cells once, so its readers never parse in a battle frame.
        if constexpr (requires(TItem & row) { row.Derive(); })
            for (TItem& row : mItemArray) row.Derive();
        // Integer keys from 0 to the largest one below the dense bound are answered from the
        // array alone; the bound grows with the table, so that a table of numbered rows (the map
        // grids' tens of thousands) builds no map node per row.
        int denseTop = -1;
        if constexpr (std::is_same_v<KeyType, int>) {
            const std::size_t bound = std::max<std::size_t>(kDenseKeyLimit, 4 * mItemArray.size());
            for (const TItem& item : mItemArray) {
                const int key = item.RowKey();
                if (key >= 0 && static_cast<std::size_t>(key) < bound && key > denseTop) denseTop = key;
            }
            mDenseIndex.assign(static_cast<std::size_t>(denseTop + 1), -1);
        }
        for (std::size_t i = 0; i < mItemArray.size(); ++i) {
            const TItem& item = mItemArray[i];
            if constexpr (requires(std::string & why) { item.KeyProblem(why); }) {
                std::string why;
                if (item.KeyProblem(why)) {
                    detail::ReportBadKey(TItem::kTable, item.m_tableLine, why);
                    continue;
                }
            }
            const KeyType key = item.RowKey();
            std::size_t earlierAt = 0;
            bool repeated = false;
            if constexpr (std::is_same_v<KeyType, int>) {
                if (key >= 0 && key <= denseTop) {
                    int32_t& at = mDenseIndex[static_cast<std::size_t>(key)];
                    repeated = at >= 0;
                    if (repeated) earlierAt = static_cast<std::size_t>(at);
                    at = static_cast<int32_t>(i);
                }
            }
            if (!IsDense(key)) {
                auto [it, fresh] = mKeyItemMap.try_emplace(key, i);
                repeated = !fresh;
                if (repeated) {
                    earlierAt = it->second;
                    it->second = i;
                }
            }
            if (repeated) {
                // Later rows win, as lookups always did; authors hear of it.
                const int earlier = mItemArray[earlierAt].m_tableLine;
                if constexpr (std::is_same_v<KeyType, int>)
                    detail::ReportDuplicateKey(TItem::kTable, std::to_string(key), item.m_tableLine, earlier);
                else
                    detail::ReportDuplicateKey(TItem::kTable, key, item.m_tableLine, earlier);
            }
        }
    }

    // Whether `key` is one the dense array answers.
    bool IsDense(const KeyType& key) const {
        if constexpr (std::is_same_v<KeyType, int>)
            return key >= 0 && static_cast<std::size_t>(key) < mDenseIndex.size();
        else
            return false;
    }

    bool loaded_ = false;
};

}  // namespace naval
