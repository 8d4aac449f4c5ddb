/*
 * Turns a list of wanted items into the purchases a role can afford now. Each wanted id becomes a
 * tree of its parts, and Logic walks the roots of the active list. For each root, ForkTree::Func
 * either marks it bought or reports the missing nodes the purse can pay for. For the protagonist
 * the candidates are then sorted, cut down to two different ids and signalled when those ids
 * change. A non-empty m_YYTreeList takes precedence over m_TJTreeList.
 */
#include "battle/economy/RecommendLogic.h"

#include <charconv>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

int32_t BagCount(const WarRole& role, int32_t itemId) {
    return role.ItemManager ? role.ItemManager->Count(itemId) : 0;
}

bool IsShipId(int32_t id) {
    // Asks the config table, not the shop; an id without a row counts as no ship.
    const ItemBaseConfig* row = ItemBaseConfigManager::Instance().GetItem(id);
    return row != nullptr && row->TB_Type == "Ship";
}

// Fills a slot that has nothing to recommend.
const CurrentPrice kEmpty{-1, 0};

}  // namespace

// ---- OrderedCounts --------------------------------------------------------------------

int32_t* OrderedCounts::Find(int32_t id) {
    for (auto& e : entries_)
        if (e.first == id) return &e.second;
    return nullptr;
}

int32_t& OrderedCounts::operator[](int32_t id) {
    if (int32_t* v = Find(id)) return *v;
    // New ids go to the end, so walking the entries follows the order of first use.
    entries_.emplace_back(id, 0);
    return entries_.back().second;
}

// ---- ForkTreeNode ---------------------------------------------------------------------

ForkTreeNode::ForkTreeNode(int32_t id, ForkTreeNode* father) : m_father(father) {
    const ItemBaseConfig* row = ItemBaseConfigManager::Instance().GetItem(id);
    if (row == nullptr) return;
    content = id;
    ItemType_Enum type;
    if (row->ItemType(type)) m_Type = type;
    if (m_Type == ItemType_Enum::Ship) {
        int32_t mold = -1;
        const std::string& text = row->TB_ModleID;
        // The whole text must be a number: "12" gives 12, while "12a" or an empty text gives -1,
        // which Func never matches to a role.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mold);
        m_MoldID = ec == std::errc() && end == text.data() + text.size() ? mold : -1;
    }
    // Needs content set first, because the loop check reads it through the father chain. The
    // children keep a raw pointer to this node, so it must stay at its address; the lists hold
    // nodes by unique_ptr and can grow without moving them.
    m_ChildList = GetChlidList(content, this);
}

std::vector<std::unique_ptr<ForkTreeNode>> ForkTreeNode::GetChlidList(int32_t n, ForkTreeNode* father) {
    std::vector<std::unique_ptr<ForkTreeNode>> out;
    const ShopManager* shop = ShopManager::Instance();
    if (n < 0 || father == nullptr || shop == nullptr) return out;
    // Each new node builds its own children through its constructor, so the recursion ends at
    // items without parts. If 5 is made of 6 and 6 of 5, the tree of 5 holds 6 and stops there. A
    // part listed twice gives two nodes.
    for (int part : shop->GetPartID(n)) {
        bool loop = false;
        for (const ForkTreeNode* up = father; up != nullptr && !loop; up = up->m_father)
            loop = up->content == part;
        if (loop) {
            Debug::LogError("AllItem: item " + std::to_string(n) + " is made of " + std::to_string(part) +
                            ", which it is itself a part of; that part is left out of its tree");
            continue;
        }
        out.push_back(std::make_unique<ForkTreeNode>(part, father));
    }
    return out;
}

// ---- ForkTree -------------------------------------------------------------------------

FInt ForkTree::GetPrice(const WarRole& pRole, ItemType_Enum type, int32_t itemId) {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) return FInt::Zero;
    if (type == ItemType_Enum::Ship) return shop->GetShipPrice(shop->Find(itemId), pRole);
    return shop->GetEquipPrice(itemId, pRole);
}

bool ForkTree::BChild(const ForkTreeNode* root, int32_t id, int32_t rootId) {
    if (root == nullptr || id < 0 || rootId < 0) return false;
    // A tree's root does not count as its own child.
    if (id == rootId) return false;
    if (root->content == id) return true;
    for (const auto& child : root->m_ChildList)
        if (BChild(child.get(), id, rootId)) return true;
    return false;
}

// Counts the nodes still to be bought below and including the root. The bag is read once for each
// id; after that, owned holds the copies not yet used up. Example: 1 is made of two 2s, each made
// of one 3, and the bag holds one 2. The first 2 is covered together with its 3, so needed ends as
// one each of 1, 2 and 3.
void ForkTree::Recursive(const ForkTreeNode& node, int32_t RootId, const WarRole& pRole,
                         OrderedCounts& needed, OrderedCounts& owned) {
    // The root skips the bag check because Func has already decided that it is not bought.
    if (node.content != RootId) {
        int32_t* known = owned.Find(node.content);
        const int32_t have = known != nullptr ? *known : BagCount(pRole, node.content);
        // Each owned copy covers one node (and its whole subtree), in pre-order.
        if (have > 0) {
            owned[node.content] = have - 1;
            return;
        }
        // Stores the zero as well, so the next node with this id does not ask the bag again.
        if (known == nullptr) owned[node.content] = have;
    }
    needed[node.content] += 1;
    for (const auto& child : node.m_ChildList) Recursive(*child, RootId, pRole, needed, owned);
}

void ForkTree::Func(WarRole* pRole, ForkTreeNode* root, OrderedCounts& XHDic, int32_t nowHYYCout,
                    RecommendLogic& sink) {
    if (root == nullptr || pRole == nullptr) return;
    // A ship whose mold number is the role's own id counts as bought without a look at the bag.
    bool bought =
        root->m_Type == ItemType_Enum::Ship && root->m_MoldID >= 1 && root->m_MoldID == pRole->GetRoleId();
    if (!bought) {
        // XHDic holds the copies that earlier roots have not claimed, so two equal roots need two
        // copies. Copies in nowHYYCout do not count: with 1 held beforehand, a bag of 1 leaves the
        // root open and a bag of 2 marks it bought.
        if (int32_t* count = XHDic.Find(root->content)) {
            int32_t have = *count;
            if (nowHYYCout > 0) have -= nowHYYCout;
            if (have >= 1) {
                *count = have - 1;
                bought = true;
            }
        }
    }
    if (bought) {
        DeleNode(*root);
        root->bBuyed = true;
        return;
    }
    dic.clear();
    dicH.clear();
    Recursive(*root, root->content, *pRole, dic, dicH);
    dicH.clear();
    const ShopManager* shop = ShopManager::Instance();
    const int32_t coin = pRole->MyCurrency ? pRole->MyCurrency->Coin() : 0;
    // Each missing id is offered once per root, whatever its count, and is compared with the whole
    // purse on its own; the offers together may cost more than the role has.
    for (const auto& [id, count] : dic.Entries()) {
        const ItemBase* entry = shop != nullptr ? shop->Find(id) : nullptr;
        if (entry == nullptr) continue;
        const int32_t price = GetPrice(*pRole, entry->ItemType, id).ToInt();
        if (coin >= price) sink.RecommendFunC(id, price);
    }
    dic.clear();
}

// ---- RecommendLogic -------------------------------------------------------------------

void RecommendLogic::SetSchemeID(WarRole* warRole, int32_t RoleId, int32_t schemeid) {
    Wrote();
    m_SelfRoleId = RoleId;
    m_SchemeID = schemeid;
    // Must be set before SetRecommend, which refuses to work without a role.
    pRole = warRole;
    for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        if (row.RS_RoleID != RoleId || row.RS_SchemeID != schemeid || row.RS_LevelID != Constant::WarlevelId)
            continue;
        const std::vector<int> ids = row.ComposeIds();
        // A matching row without items leaves the current list in place, and no further row is
        // tried.
        if (!ids.empty()) SetRecommend(ids);
        return;
    }
}

bool RecommendLogic::SetRecommend(const std::vector<int>& list) {
    Wrote();
    if (list.empty() || pRole == nullptr) return false;
    // The argument must not be m_nList itself, which is emptied before the copy is taken.
    m_nList.clear();
    m_nRlist.clear();
    // Forgets what was last shown, so the next Logic signals any recommendation it finds, even the
    // same one. The trees are rebuilt here, but Logic is not run.
    Olditems = {kEmpty, kEmpty};
    m_nList = list;
    CreatTree();
    return true;
}

void RecommendLogic::CreatTree() {
    Wrote();
    m_TJTreeList.clear();
    if (m_TreeList == &m_TJTreeList) m_TreeList = nullptr;
    for (int id : m_nList) m_TJTreeList.push_back(std::make_unique<ForkTreeNode>(id));
}

void RecommendLogic::SortCandidates() {
    Wrote();
    // Stable, in place and without a buffer: the lists are a handful long.
    for (size_t i = 1; i < m_nRlist.size(); ++i) {
        // Copied out because the shift below overwrites its slot.
        const CurrentPrice v = m_nRlist[i];
        size_t j = i;
        for (; j > 0 && Comparison(v, m_nRlist[j - 1]); --j) m_nRlist[j] = m_nRlist[j - 1];
        m_nRlist[j] = v;
    }
}

void RecommendLogic::Logic() {
    Wrote();
    bYY = !m_YYTreeList.empty();
    m_TreeList = bYY ? &m_YYTreeList : &m_TJTreeList;
    // Returns before the candidates are cleared, so an empty list leaves the previous ones in
    // place.
    if (m_TreeList->empty()) return;
    m_nRlist.clear();
    m_XHDic.clear();
    int32_t bought = 0;
    int32_t open = 0;
    for (const auto& root : *m_TreeList) {
        // A root skipped here counts as neither bought nor open, so the list cannot be taken as
        // finished in this pass. Ships are still looked at.
        if (root->m_Type != ItemType_Enum::Ship && !ShopManager::BHaveNullBag(pRole)) {
            SetNullItemToUI();
            continue;
        }
        // Filled only for the first root with this id; a second one must see what the first left
        // over.
        if (m_XHDic.Find(root->content) == nullptr)
            m_XHDic[root->content] = pRole != nullptr ? BagCount(*pRole, root->content) : 0;
        forkTree.Func(pRole, root.get(), m_XHDic, bYY ? NowHYYCout : 0, *this);
        if (root->bBuyed) {
            ++bought;
        } else if (++open == 2) {
            break;
        }
    }
    bOne = open == 0;
    if (pRole != nullptr && pRole->IsProtagonist()) {
        GetTwoRecommendId(items, bOne);
        LimetRecommendUIShow(items);
        // BChangeUI also copies the new pair into Olditems, so it must run before the signal that
        // sends Olditems, and it has to stay ahead of the hook test to keep that record current
        // without a hook.
        if (BChangeUI(items, Olditems) && EconomyHooks::Current().SetRecommendlistSignal)
            EconomyHooks::Current().SetRecommendlistSignal(Olditems);
    }
    m_XHDic.clear();
    if (bought == static_cast<int32_t>(m_TreeList->size())) {
        Debug::LogError("推荐表推荐完毕！");
        // Once m_YYTreeList is emptied, the next Logic goes back to m_TJTreeList. Once
        // m_TJTreeList is emptied, Logic returns early until a new list is set or a YY item is
        // added.
        m_TreeList->clear();
        NowHYYCout = 0;
    }
}

void RecommendLogic::GetTwoRecommendId(std::array<CurrentPrice, 2>& out, bool one) {
    Wrote();
    if (m_nRlist.empty()) {
        out = {kEmpty, kEmpty};
        return;
    }
    SortCandidates();
    out[0] = m_nRlist.front();
    out[1] = kEmpty;
    if (one || m_nRlist.size() == 1) return;
    // Two roots can offer the same part, so equal ids are passed over: sorted ids 7, 7, 4 give 7
    // and 4.
    for (size_t i = 1; i < m_nRlist.size(); ++i) {
        if (m_nRlist[i].nItemId != out[0].nItemId) {
            out[1] = m_nRlist[i];
            return;
        }
    }
}

void RecommendLogic::LimetRecommendUIShow(std::array<CurrentPrice, 2>& out) const {
    if (pRole == nullptr || !pRole->IsProtagonist()) return;
    const Unit* unit = pRole->GetUnit();
    // Both slots are emptied only when the unit is in the Battle state and the hook reports the
    // role outside its region. Without a unit or a hook, or in another state, they stay as they
    // are.
    if (unit == nullptr || unit->State() != UnitState::Battle) return;
    const auto& inOwn = EconomyHooks::Current().InOwnRegion;
    if (inOwn && !inOwn(*pRole)) out = {kEmpty, kEmpty};
}

bool RecommendLogic::BChangeUI(const std::array<CurrentPrice, 2>& from,
                               std::array<CurrentPrice, 2>& UIitems) {
    // Only the ids are compared, so a changed price alone is not signalled.
    if (from[0].nItemId == UIitems[0].nItemId && from[1].nItemId == UIitems[1].nItemId) return false;
    UIitems = from;
    return true;
}

void RecommendLogic::SetNullItemToUI() {
    Wrote();
    Olditems = {kEmpty, kEmpty};
    if (pRole != nullptr && pRole->IsProtagonist() && EconomyHooks::Current().SetRecommendlistSignal)
        EconomyHooks::Current().SetRecommendlistSignal(Olditems);
}

void RecommendLogic::SetYYItme(int32_t YYItemId, bool add) {
    Wrote();
    if (add) {
        // Replaces the previous entry, so the list holds at most one root.
        m_YYTreeList.clear();
        m_YYTreeList.push_back(std::make_unique<ForkTreeNode>(YYItemId));
        // Copies already held are recorded so that Func counts only one gained afterwards as the
        // purchase.
        NowHYYCout = pRole != nullptr ? BagCount(*pRole, YYItemId) : 0;
    } else {
        std::erase_if(m_YYTreeList, [&](const auto& root) { return root->content == YYItemId; });
    }
    // Blanks the display first; Olditems is then empty, and Logic signals its result even if it
    // equals what was shown before.
    SetNullItemToUI();
    Logic();
}

// Trims m_nRlist itself and returns a reference to it, so the removed candidates stay gone until
// Logic gathers new ones, and the result changes with the next call that touches the list.
const std::vector<CurrentPrice>& RecommendLogic::GetFirstRecommendId(bool includeShip) {
    Wrote();
    const int32_t current = pRole != nullptr ? pRole->CurrentShipID : 0;
    // Runs from the back so that an erase does not shift entries still to be checked.
    for (size_t i = m_nRlist.size(); i-- > 0;) {
        const int32_t id = m_nRlist[i].nItemId;
        // Ships are ranked by id here: with ship 12 current and ships included, ship 11 goes and
        // ship 13 stays. Without includeShip every ship goes.
        if (id == current || (IsShipId(id) && (!includeShip || id < current)))
            m_nRlist.erase(m_nRlist.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SortCandidates();
    return m_nRlist;
}

void RecommendLogic::Release() {
    Wrote();
    m_YYTreeList.clear();
    m_TJTreeList.clear();
    // Logic chooses the list again on its next run. m_nList and the candidates are not cleared
    // here.
    m_TreeList = nullptr;
    m_XHDic.clear();
}

namespace {
template <class Hasher>
void HashRoots(Hasher& h, const RecommendLogic::Roots& roots) {
    // The size goes in before the elements, so the end of one list cannot be mistaken for the
    // start of the next. Below the roots only the number of direct children is mixed in, not their
    // contents.
    h.Add(static_cast<uint64_t>(roots.size()));
    for (const auto& root : roots) {
        h.Add(root->content);
        h.Add(root->bBuyed);
        h.Add(static_cast<uint64_t>(root->m_ChildList.size()));
    }
}
}  // namespace

// The order of the values is part of the result, so moving a line changes the hash. The trees
// enter through HashRoots; items and Olditems, the pairs for the display, are not included.
void RecommendLogic::HashWalk(StateHasher& r) const {
    // One walk for the dump and, untapped, mixed in registers.
    StateHasher::OneWalk(r, [this](auto& s) {
        s.Label("m_SelfRoleId");
        s.Add(m_SelfRoleId);
        s.Label("m_SchemeID");
        s.Add(m_SchemeID);
        s.Label("m_nList");
        s.Add(static_cast<uint64_t>(m_nList.size()));
        for (int id : m_nList) s.Add(static_cast<int32_t>(id));
        s.Label("m_TJTreeList");
        HashRoots(s, m_TJTreeList);
        s.Label("m_YYTreeList");
        HashRoots(s, m_YYTreeList);
        s.Label("NowHYYCout");
        s.Add(NowHYYCout);
        s.Label("bOne");
        s.Add(bOne);
        s.Label("bYY");
        s.Add(bYY);
        s.Label("candidates");
        s.Add(static_cast<uint64_t>(m_nRlist.size()));
        for (const CurrentPrice& c : m_nRlist) {
            s.Add(c.nItemId);
            s.Add(c.Price);
        }
    });
}

}  // namespace naval
