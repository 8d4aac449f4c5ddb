#include "battle/roles/LoadingAdvanceObjMgr.h"

#include <algorithm>
#include <charconv>

#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace naval {

namespace {

constexpr const char* kParentName = "AdvanceParentObj";
constexpr int32_t kMaxPrepared = 100;

// The number has to fill the whole text: "12" and "-3" pass, while "12a", " 12", "+12", an empty
// text and a value too large for int32_t fail. A failed call may still have written to out, as
// "12a" does.
bool WholeNumber(std::string_view text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "unit id[count]"; false for anything else.
bool ParseEntry(std::string_view entry, int32_t& unitId, int32_t& count) {
    const size_t open = entry.find('[');
    if (open == std::string_view::npos || entry.empty() || entry.back() != ']') return false;
    // For "1001[5]" the bracket is at 4 and the size is 7, so the id is the first 4 characters and
    // the count is 7 - 4 - 2 = 1 character from position 5. The closing bracket checked above
    // keeps that length from going below zero.
    return WholeNumber(entry.substr(0, open), unitId) &&
           WholeNumber(entry.substr(open + 1, entry.size() - open - 2), count);
}

}  // namespace

LoadingAdvanceObjMgr& LoadingAdvanceObjMgr::GetInstance() {
    static LoadingAdvanceObjMgr instance;
    return instance;
}

void LoadingAdvanceObjMgr::SetAdvanceInfo(const std::string& SceneName) {
    if (SceneName.empty()) return;
    // Only the part before the first underscore names the level, so "Sea_Night" looks for "Sea"; a
    // name without one is used whole.
    const std::string scene = SceneName.substr(0, SceneName.find('_'));
    LoadCount = 0;
    const WarLevelItem* level = nullptr;
    for (const WarLevelItem& row : WarLevelMgr::Instance().GetAllItem()) {
        if (row.WarLevel_SceneName == scene) {
            level = &row;
            break;
        }
    }
    if (level == nullptr) return;
    m_AdvanceIdDic.clear();
    // Stored before the list is looked at, so a level with nothing to prepare still sets it.
    // HeroReviveMgr::GetReviveCD reads this id.
    Constant::WarlevelId = level->WarLevel_ID;
    const std::string& info = level->WarLevel_AdvanceInfo;
    if (info.empty()) return;
    LoadCount = ParseAdvanceInfo(info, level->WarLevel_ID, m_AdvanceIdDic);
    bOk = true;
}

// Adds the entries to out and returns the sum of the counts it accepted. "1001[3]|1002[2]" gives
// two entries and 5. A bad or repeated entry is logged and adds nothing, and the rest are still
// read.
int32_t LoadingAdvanceObjMgr::ParseAdvanceInfo(const std::string& info, int32_t level,
                                               std::map<int32_t, int32_t>& out) {
    int32_t total = 0;
    size_t start = 0;
    // Equality is let in so that a text ending in a bar yields a last empty entry, which is
    // reported like any other bad one.
    while (start <= info.size()) {
        // The last entry has no bar after it; min turns the failed search into the end of the
        // text.
        const size_t bar = std::min(info.find('|', start), info.size());
        const std::string_view entry = std::string_view(info).substr(start, bar - start);
        int32_t unitId = 0, count = 0;
        if (!ParseEntry(entry, unitId, count)) {
            Debug::LogError("war level " + std::to_string(level) + ": pre-creation entry \"" +
                            std::string(entry) + "\" is not unit id[count]; skipped");
        } else if (out.count(unitId) != 0) {
            Debug::LogError("war level " + std::to_string(level) + ": unit " + std::to_string(unitId) +
                            " is listed twice for pre-creation; the repeat is skipped");
        } else {
            out.emplace(unitId, count);
            total += count;
        }
        start = bar + 1;
    }
    return total;
}

void LoadingAdvanceObjMgr::SetAdvanceInfoForLoad(const std::string& SceneName) {
    loadingScene_ = SceneName;
    SetAdvanceInfo(SceneName);
}

void LoadingAdvanceObjMgr::ToDo() {
    loadingScene_.clear();
    if (!bOk) return;
    Init();
    for (const auto& [unitId, count] : m_AdvanceIdDic) {
        // The pool is made even when the count is zero or less, which lets OnAdvanceWarRole create
        // that unit on demand.
        Pool& pool = m_AdvanceRolePoolDic[unitId];
        // A count of 250 prepares 100 objects, and -4 prepares none.
        const int32_t n = std::min(std::max(count, 0), kMaxPrepared);
        for (int32_t i = 0; i < n; ++i)
            if (GameObject* go = WarRoleCreate(unitId)) pool.inactive.push_back(go);
    }
}

void LoadingAdvanceObjMgr::SetDevelopmentInfo() {
    Engine* engine = Engine::Current();
    if (engine != nullptr) SetDevelopmentInfo(engine->sceneManager().activeSceneName());
}

void LoadingAdvanceObjMgr::SetDevelopmentInfo(const std::string& sceneName) {
    // The loading path already has this scene in hand, so a second preparation is left out. The
    // full names are compared, before the suffix is cut.
    if (!loadingScene_.empty() && loadingScene_ == sceneName) return;
    SetAdvanceInfo(sceneName.substr(0, sceneName.find('_')));
    ToDo();
}

GameObject* LoadingAdvanceObjMgr::Parent() {
    if (ParentObj == nullptr) {
        ParentObj = GameObject::FindIncludingInactive(kParentName);
        if (ParentObj == nullptr) ParentObj = GameObject::Create(kParentName);
        // The parent goes with its scene: the pools then forget it.
        if (ParentObj->GetComponent<AdvancePoolMember>() == nullptr)
            ParentObj->AddComponent<AdvancePoolMember>()->unitId = -1;
    }
    return ParentObj;
}

void LoadingAdvanceObjMgr::Init() {
    // Dropping the pointer makes Parent search by name again, rather than reuse the object found
    // earlier.
    ParentObj = nullptr;
    ReleasePools();
    Parent();
}

void LoadingAdvanceObjMgr::Clear() {
    ReleasePools();
    if (ParentObj != nullptr) Object::Destroy(ParentObj);
    ParentObj = nullptr;
    m_AdvanceIdDic.clear();
    loadingScene_.clear();
    LoadCount = 0;
    bOk = false;
}

void LoadingAdvanceObjMgr::ReleasePools() {
    std::map<int32_t, Pool> pools;
    // The pools are emptied into a local first. Destroying an object leads to Forget, which edits
    // the lists in m_AdvanceRolePoolDic, and the loops below must not walk lists that change under
    // them.
    pools.swap(m_AdvanceRolePoolDic);
    for (auto& [unitId, pool] : pools) {
        for (GameObject* go : pool.inactive) Object::Destroy(go);
        for (GameObject* go : pool.active) {
            // A role handed out and still in the battle lets go of the pool only.
            if (auto* member = go->GetComponent<AdvancePoolMember>()) member->unitId = -1;
        }
    }
}

GameObject* LoadingAdvanceObjMgr::WarRoleCreate(int32_t unitId) {
    if (unitId < 0) return nullptr;
    GameObject* go = GameObject::Create("AdvanceRole_" + std::to_string(unitId), Parent()->transform());
    go->transform()->SetPosition(Vector3());
    go->AddComponent<AdvancePoolMember>()->unitId = unitId;
    auto* role = go->AddComponent<WarRole>();
    role->SimpleInit(unitId);
    go->SetActive(false);
    // Counts down from the total set by SetAdvanceInfo: a list asking for 3 and 2 objects starts
    // at 5, and five creations bring it to 0.
    --LoadCount;
    return go;
}

// Returns null for a unit that has no pool, so the caller has to get its role another way. An
// existing pool that has run out creates one more object instead.
WarRole* LoadingAdvanceObjMgr::OnAdvanceWarRole(int32_t roldId) {
    const auto it = m_AdvanceRolePoolDic.find(roldId);
    if (it == m_AdvanceRolePoolDic.end()) return nullptr;
    Pool& pool = it->second;
    GameObject* go = nullptr;
    if (!pool.inactive.empty()) {
        // Taken from the front while returns go to the back, so the object that has waited longest
        // is used first.
        go = pool.inactive.front();
        pool.inactive.pop_front();
    } else {
        go = WarRoleCreate(roldId);
    }
    if (go == nullptr) return nullptr;
    pool.active.push_back(go);
    go->SetActive(true);
    // A new role on the prepared object: nothing of an earlier role's state comes with it.
    WarRole* old = go->GetComponent<WarRole>();
    GameObject* model = old != nullptr ? old->m_RoleObj : nullptr;
    const Vector3 scale = old != nullptr ? old->m_ModleScaleAttribute : Vector3(1.0f, 1.0f, 1.0f);
    if (old != nullptr) {
        // Cleared before the old role is destroyed, so its teardown has no pointer to the model
        // that the new role adopts.
        old->m_RoleObj = nullptr;
        // Destroyed at once, not at the end of the frame, so that the object does not carry two
        // WarRole components when the new one is added.
        Object::DestroyImmediate(old);
    }
    auto* role = go->AddComponent<WarRole>();
    role->AdoptModel(roldId, model, scale);
    return role;
}

// Takes a role's object back into the pool of its current role id. False means nothing was changed
// and the object is still the caller's to deal with.
bool LoadingAdvanceObjMgr::InAdvanceWarRole(WarRole* pRole) {
    if (pRole == nullptr || pRole->gameObject() == nullptr) return false;
    const auto it = m_AdvanceRolePoolDic.find(pRole->GetRoleId());
    if (it == m_AdvanceRolePoolDic.end()) return false;
    GameObject* go = pRole->gameObject();
    auto* member = go->GetComponent<AdvancePoolMember>();
    if (member == nullptr) {
        // An object that was not built here can join the pool too; it needs the member so that its
        // destruction is noticed.
        member = go->AddComponent<AdvancePoolMember>();
    }
    member->unitId = pRole->GetRoleId();
    Pool& pool = it->second;
    std::erase(pool.active, go);
    // Returning the same object twice must not list it twice, or it could be handed out to two
    // roles.
    if (std::find(pool.inactive.begin(), pool.inactive.end(), go) == pool.inactive.end())
        pool.inactive.push_back(go);
    go->transform()->SetParent(Parent()->transform(), true);
    go->transform()->SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    go->transform()->SetRotation(Quaternion::identity());
    go->SetActive(false);
    return true;
}

size_t LoadingAdvanceObjMgr::Waiting(int32_t unitId) const {
    const auto it = m_AdvanceRolePoolDic.find(unitId);
    return it == m_AdvanceRolePoolDic.end() ? 0 : it->second.inactive.size();
}

std::vector<int32_t> LoadingAdvanceObjMgr::PoolIds() const {
    std::vector<int32_t> ids;
    // The map is ordered by key, so the ids come out ascending.
    for (const auto& [id, pool] : m_AdvanceRolePoolDic) ids.push_back(id);
    return ids;
}

// Searches every pool and both lists, whatever unit id the member holds, because a pointer left
// behind would be handed out after its object is gone. Losing the parent makes the next Parent
// call find or create another.
void LoadingAdvanceObjMgr::Forget(GameObject* go) {
    if (go != nullptr && go == ParentObj) ParentObj = nullptr;
    for (auto& [id, pool] : m_AdvanceRolePoolDic) {
        std::erase(pool.inactive, go);
        std::erase(pool.active, go);
    }
}

void AdvancePoolMember::OnDestroy() {
    LoadingAdvanceObjMgr::GetInstance().Forget(gameObject());
}

}  // namespace naval
