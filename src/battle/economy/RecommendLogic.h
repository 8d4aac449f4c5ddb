#pragma once

// Purchase advice: a build (target item ids from "RecommendedScheme") turned
// into the purchases a hero can pay now. Each target is the root of its
// composition tree; a walk skips what the hero owns and proposes the rest
// that the purse covers. Robots buy the dearest proposal (simulation state,
// the same on every client); the local player's copy only feeds the HUD.
//
// Candidates of equal price keep the order in which the walk found them.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/common/StateHasher.h"
#include "battle/economy/EconomyHooks.h"
#include "foundation/tables/ItemBaseConfig.h"

namespace naval {

class WarRole;

class ForkTreeNode {
  public:
    // The whole composition tree of content, built at once; an id without a row gives an empty
    // node. A part that repeats an id above it is left out (a table loop would never end).
    explicit ForkTreeNode(int32_t content, ForkTreeNode* father = nullptr);

    static std::vector<std::unique_ptr<ForkTreeNode>> GetChlidList(int32_t n, ForkTreeNode* father);
    void DeleAllChildNode() { m_ChildList.clear(); }

    std::vector<std::unique_ptr<ForkTreeNode>> m_ChildList;
    ForkTreeNode* m_father = nullptr;
    int32_t content = 0;
    ItemType_Enum m_Type = ItemType_Enum::Weapon;
    bool bBuyed = false;
    int32_t m_MoldID = -1;
};

// Item id to count in the order of first insertion.
class OrderedCounts {
  public:
    int32_t* Find(int32_t id);
    int32_t& operator[](int32_t id);
    void clear() { entries_.clear(); }
    const std::vector<std::pair<int32_t, int32_t>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<int32_t, int32_t>> entries_;
};

class RecommendLogic;

// The walker of one root.
class ForkTree {
  public:
    void Func(WarRole* pRole, ForkTreeNode* root, OrderedCounts& XHDic, int32_t nowHYYCout,
              RecommendLogic& sink);
    void Recursive(const ForkTreeNode& root, int32_t RootId, const WarRole& pRole, OrderedCounts& dic,
                   OrderedCounts& dicH);
    static FInt GetPrice(const WarRole& pRole, ItemType_Enum type, int32_t itemId);
    static bool BChild(const ForkTreeNode* root, int32_t id, int32_t rootId);
    static void DeleNode(ForkTreeNode& node) { node.DeleAllChildNode(); }
    static bool IsCanRecommend(int32_t) { return true; }

  private:
    OrderedCounts dic;
    OrderedCounts dicH;
};

class RecommendLogic {
  public:
    static constexpr int Num = 2;
    using Roots = std::vector<std::unique_ptr<ForkTreeNode>>;

    // The first build row of that unit id, scheme and the current war level.
    void SetSchemeID(WarRole* warRole, int32_t RoleId, int32_t schemeid);
    bool SetRecommend(const std::vector<int>& list);
    void CreatTree();
    // One run: candidates of at most two unbought roots into m_nRlist.
    void Logic();
    void RecommendFunC(int32_t itemId, int32_t price) {
        Wrote();
        m_nRlist.push_back({itemId, price});
    }
    static bool Comparison(const CurrentPrice& a, const CurrentPrice& b) { return a.Price > b.Price; }
    void GetTwoRecommendId(std::array<CurrentPrice, 2>& out, bool one);
    void LimetRecommendUIShow(std::array<CurrentPrice, 2>& out) const;
    static bool BChangeUI(const std::array<CurrentPrice, 2>& from, std::array<CurrentPrice, 2>& UIitems);
    void SetNullItemToUI();
    void SetYYItme(int32_t YYItemId, bool add);
    // The robot's choice: the candidates without the current ship, and without ships when
    // includeShip is false or their id is below the current ship's; dearest first.
    const std::vector<CurrentPrice>& GetFirstRecommendId(bool includeShip);
    void Release();
    void Clear() {}

    // Inline for the role's walk: the run kept while nothing wrote.
    [[gnu::always_inline]] void Hash(StateHasher& h) const {
        h.AddKeptRun(kept_, written_, [this](StateHasher& r) { HashWalk(r); });
    }

    std::vector<int> m_nList;
    // The list the last run walked: m_YYTreeList when it holds a root, else m_TJTreeList.
    Roots* m_TreeList = nullptr;
    std::vector<CurrentPrice> m_nRlist;
    Roots m_YYTreeList;
    Roots m_TJTreeList;
    int32_t m_SelfRoleId = -1;
    int32_t m_SchemeID = -1;
    std::array<CurrentPrice, 2> items{CurrentPrice{0, 0}, CurrentPrice{0, 0}};
    std::array<CurrentPrice, 2> Olditems{CurrentPrice{0, 0}, CurrentPrice{0, 0}};
    OrderedCounts m_XHDic;
    int32_t NowHYYCout = 0;
    // The hero; the role that owns this logic, or the local player's hero.
    WarRole* pRole = nullptr;
    ForkTree forkTree;
    bool bOne = false;
    bool bYY = false;

  private:
    void SortCandidates();
    // The values Hash keeps as a run.
    void HashWalk(StateHasher& r) const;
    // Every member function that may write what the hash reads (the lists, the trees and their
    // nodes, the flags) calls it first: the hash keeps its values as a run under the count.
    void Wrote() { ++written_; }
    uint64_t written_ = 0;
    KeptRun<uint64_t> kept_;
};

}  // namespace naval
