/*
 * Hands out and takes back minimap icon objects. TakeObject reuses an idle object of the type or
 * instantiates the type's template, then stamps id, lifetime and picture on it; ReleaseObject
 * deactivates it and either keeps it idle or destroys it. One static table, indexed by icon type,
 * supplies template, lifetime and picture. Objects in use are not tracked here, so the holder must
 * give them back with their type.
 */
#include "battle/view/minimap/MiniMapPoolManager.h"

#include "battle/actions/units/UnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/MiniMapView.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace naval {

namespace {

struct TypeRow {
    std::string templ;
    int32_t lifetime;
    std::string picture;
};

// The row index is the numeric value of the icon type, so rows and enum must keep the same order.
// A value outside 0 to 19 falls back to row 0, which has no template, no picture and no time
// limit.
const TypeRow& RowOf(MiniMapElementIconType type) {
    static const TypeRow rows[MiniMapPoolManager::kTypes] = {
        {"", -1, ""},
        {"SoldierPrefab", -1, "xiaobing_youfang"},
        {"PaotaiPrefab", -1, "paotai_youfang"},
        {"BingyingPrefab", -1, "bingying_youfang"},
        {"ZhuchengPrefab", -1, "zhucheng_youfang"},
        {"Owner_HeroPrefab", -1, ""},
        {"ZhanLingDianPrefab", -1, "ziyuandao_B"},
        {"SoldierPrefab", -1, "xiaobing_difang"},
        {"PaotaiPrefab", -1, "paotai_difang"},
        {"BingyingPrefab", -1, "bingying_difang"},
        {"ZhuchengPrefab", -1, "zhucheng_difang"},
        {"Enemy_HeroPrefab", -1, ""},
        {"ZhanLingDianPrefab", -1, "ziyuandao_R"},
        {"", -1, ""},
        {"SoldierPrefab", -1, "yeguai"},
        {"", -1, ""},
        {"ZhanLingDianPrefab", -1, "ziyuandao_H"},
        {"Effect1", 3000, ""},
        {"Effect2", 3000, ""},
        {"", 2000, ""},
    };
    const int i = static_cast<int>(type);
    return rows[i >= 0 && i < MiniMapPoolManager::kTypes ? i : 0];
}

// Unlike RowOf it refuses 0 as well: such a type has no idle list, and callers test for -1 before
// they index.
int Slot(MiniMapElementIconType type) {
    const int i = static_cast<int>(type);
    return i > 0 && i < MiniMapPoolManager::kTypes ? i : -1;
}

bool IsHero(MiniMapElementIconType type) {
    return type == MiniMapElementIconType::Owner_Hero || type == MiniMapElementIconType::Enemy_Hero;
}

}  // namespace

const std::string& MiniMapPoolManager::TemplateOf(MiniMapElementIconType type) {
    return RowOf(type).templ;
}

int32_t MiniMapPoolManager::IconTypeTime(MiniMapElementIconType type) {
    return RowOf(type).lifetime;
}

const std::string& MiniMapPoolManager::PictureOf(MiniMapElementIconType type) {
    return RowOf(type).picture;
}

// Only forgets the idle objects; ReleaseAllObject is the one that destroys them.
void MiniMapPoolManager::Init() {
    for (auto& list : unusedPoolDict) list.clear();
}

size_t MiniMapPoolManager::IdleCount(MiniMapElementIconType type) const {
    const int slot = Slot(type);
    return slot < 0 ? 0 : unusedPoolDict[static_cast<size_t>(slot)].size();
}

GameObject* MiniMapPoolManager::TakeObject(int32_t id, MiniMapElementIconType type) {
    const int slot = Slot(type);
    if (slot < 0) return nullptr;
    auto& idle = unusedPoolDict[static_cast<size_t>(slot)];
    GameObject* object = nullptr;
    if (idle.empty()) {
        const std::string& name = TemplateOf(type);
        // Row 0 aside, some types have no template name either; for these, and when loading fails,
        // the caller gets null.
        const GameObject* templ =
            name.empty() ? nullptr : Resources::Load<GameObject>(std::string(MiniIconPath) + name);
        if (templ == nullptr) return nullptr;
        Transform* parent = view == nullptr ? nullptr
                            : IsHero(type)  ? view->HeroIconParent
                                            : view->elementIconParent;
        object = Template::Instantiate(templ, parent, false);
        if (object == nullptr) return nullptr;
        // New objects are made inactive to match the idle ones, which ReleaseObject has switched
        // off; activating is left to the caller.
        object->SetActive(false);
        object->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    } else {
        object = idle.front();
        idle.pop_front();
        ResetOrder(object);
    }
    // A reused object still carries its last id and end time. Both are replaced before it is
    // handed out, or an effect would expire at once and post the removal of the old id.
    if (auto* timed = object->GetComponent<MiniMapElementBase>()) {
        timed->m_Id = id;
        timed->SetTime(IconTypeTime(type), true);
    }
    // Done on every take, not just for new objects, because a hero icon's portrait depends on the
    // id and not on the type.
    SetHeroIcon(type, object, id);
    return object;
}

// Back under the general icon parent, as its last child: drawn above its siblings.
void MiniMapPoolManager::ResetOrder(GameObject* object) {
    if (view == nullptr || view->elementIconParent == nullptr || object == nullptr) return;
    object->transform()->SetParent(view->elementIconParent, false);
    object->transform()->SetAsLastSibling();
}

// The type must be the one the object was taken with, since it selects the idle list. With
// memoryCount 3, a fourth idle object of a type is destroyed, as is one whose type has no slot.
void MiniMapPoolManager::ReleaseObject(MiniMapElementIconType type, GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(false);
    const int slot = Slot(type);
    if (slot >= 0 && unusedPoolDict[static_cast<size_t>(slot)].size() < static_cast<size_t>(memoryCount)) {
        unusedPoolDict[static_cast<size_t>(slot)].push_back(object);
        return;
    }
    Object::Destroy(object);
}

void MiniMapPoolManager::ReleaseAllObject() {
    for (auto& list : unusedPoolDict) {
        for (GameObject* object : list) Object::Destroy(object);
        // The pointers go with the objects, so a later TakeObject cannot hand out a destroyed one.
        list.clear();
    }
}

void MiniMapPoolManager::SetHeroIcon(MiniMapElementIconType type, GameObject* object, int32_t id) {
    if (type == MiniMapElementIconType::Empty || object == nullptr) return;
    // Values 13 to 19, among them the two effects, lie outside the range tested below and keep the
    // rotation they have.
    const int t = static_cast<int>(type);
    // The blue camp sees the map turned half round; its icons turn with it.
    if (t >= 1 && t <= 12 && UnitServices::Current().MyTeam() == WarRoleOwn::BlueTeam)
        object->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Image* own = object->GetComponent<Image>();
    if (IsHero(type)) {
        MiniMapRoleTypeMgr& roles = MiniMapRoleTypeMgr::GetInstance();
        const std::string portrait = roles.GetRoleIconImagName(id);
        // Without a portrait the icon stays as it is, frame included.
        if (portrait.empty()) return;
        // A hero icon has two images: the portrait belongs to the first child, the frame to the
        // object itself.
        Transform* first = object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
        if (Image* face = first != nullptr ? first->gameObject()->GetComponent<Image>() : nullptr)
            if (Sprite* s = CommonFunc::LoadSprite(TouXiangAtlasPath, portrait)) face->SetSprite(s);
        WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        const WarRole* self = registry != nullptr ? registry->GetSelf() : nullptr;
        // Roles are compared by registry index, so only the icon of the role GetSelf returns gets
        // this frame.
        if (self != nullptr && own != nullptr && roles.GetRoleIndex(id) == self->GetRoleIndex())
            if (Sprite* s = CommonFunc::LoadSprite("Common", "txkuangzj")) own->SetSprite(s);
        return;
    }
    // Types without a picture, such as the effects, keep what their template shows.
    const std::string& picture = PictureOf(type);
    if (!picture.empty() && own != nullptr)
        if (Sprite* s = CommonFunc::LoadSprite(MiniAtlasPath, picture)) own->SetSprite(s);
}

}  // namespace naval
