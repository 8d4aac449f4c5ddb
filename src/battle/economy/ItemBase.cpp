#include "battle/economy/ItemBase.h"

#include <cassert>

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "foundation/ceshinamemanager.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// The item's own copy of a table's set; none for id 0 or a missing table. A new item's copy is
// made in place (a set is about 1.6 KB); a held set is assigned, so its write counts only grow.
void SetOwnCopy(std::optional<AttributeInfo>& set, int32_t fullAttribId) {
    const AttributeInfo* table = fullAttribId != 0 ? AttributeInfo::GetFullAttrib(fullAttribId, 0) : nullptr;
    if (table == nullptr)
        set.reset();
    else if (set)
        *set = AttributeInfo(table);
    else
        set.emplace(table);
}

}  // namespace

void ItemBase::Init(WarRole* self, const ItemBaseConfig& config) {
    TextsWritten();
    Self = self;
    ItemID = config.TB_ID;
    ModleID = config.TB_ModleID;
    ItemName = config.TB_Name;
    Content = config.TB_Desc;
    IconName = config.TB_Icon;
    Price = config.TB_Price;
    ItemType_Enum type = ItemType_Enum::Weapon;
    if (config.ItemType(type)) ItemType = type;
    ItemLevel = config.TB_Level;
    OnlyOneNumber = config.TB_OnlyOneType;
    ShopInventory = config.TB_ShopInventory;
    unitSet_ = config.TB_AttribsIDForUnit != 0 ? AttributeInfo::GetFullAttrib(config.TB_AttribsIDForUnit, 0) : nullptr;
    SetOwnCopy(MyAttributeForFire2, config.TB_AttribsID);
    FinishedEquip = config.FinishedEquipList();
    PartEquip = config.PartEquipList();
    RoleID = config.TB_RoleID;
    ParabolaHeight = config.TB_ParabolaHeight;
    MingZhongID = config.TB_MingZhongID;
    BulletCount = config.TB_BulletCount;
    Music_Effect_FS_Id = config.TB_Music_Effect_FS_Id;
    Music_Effect_MZ_Id = config.TB_Music_Effect_MZ_Id;
    // Each shot of a volley carries its share of the weapon attack. The set is this item's own,
    // so the share is taken exactly once. A volley of fewer than one shot keeps the whole attack
    // (a division by zero would give -1).
    if (MyAttributeForFire2 && BulletCount > 1) {
        const auto at = static_cast<int32_t>(AttributeTarget::WeaponAttack);
        const FInt whole = MyAttributeForFire2->GetFinalValue(at);
        MyAttributeForFire2->FinalValue().Set(at, whole / FInt(BulletCount));
    }
}

void ItemBase::SetMyAttributeForFire(const AttributeInfo& set) {
    if (Self != nullptr && vorlith::mvcs::ceshinamemanager::Instance != nullptr &&
        vorlith::mvcs::ceshinamemanager::Instance->CanLogToName(Self->Name())) {
        std::string text;
        set.FinalValue().ForEach([&](int32_t id, FInt v) {
            text += std::to_string(id) + ":" + std::to_string(v.ToFloat()) + " ";
        });
        Debug::Log("value : " + text);
    }
    TextsWritten();
    MyAttributeForFire2 = set;
}

void ItemBase::ChangeModleID(const std::string& modleid, const std::string& mingzhongid) {
    TextsWritten();
    NoteModleID = ModleID;
    ModleID = modleid;
    if (!mingzhongid.empty()) {
        NoteMingZhongID = MingZhongID;
        MingZhongID = mingzhongid;
    }
}

void ItemBase::ResetModleID() {
    TextsWritten();
    if (!NoteModleID.empty()) {
        ModleID = NoteModleID;
        NoteModleID.clear();
    }
    // The saved hit effect stays saved.
    if (NoteMingZhongID && !NoteMingZhongID->empty()) MingZhongID = *NoteMingZhongID;
}

ItemBase::HashMark ItemBase::Mark() const {
    if (hasState_) {
        if (StateMoved()) ++writes_;
    } else {
        // A kind that adds state must say so, or its writes would not reach the kept hash.
        assert(([this] {
            StateValues state{};
            StateMark(state);
            return state == StateValues{};
        }()));
    }
    return MarkNow();
}

void ItemBase::Hash(StateHasher& h) const {
    h.Label("kept");
    h.AddKept(keptHash_, Mark(), [this](StateHasher& f) {
        HashKept(f);
        HashState(f);
    });
}

uint64_t ItemBase::KeptValue() const {
    return keptHash_.Current(Mark(), [this](StateHasher& f) {
        HashKept(f);
        HashState(f);
    });
}

void ItemBase::HashKept(StateHasher& h) const {
    h.Label("ItemID");
    h.Add(ItemID);
    h.Label("SubID");
    h.Add(SubID);
    h.Label("ModleID");
    h.Add(std::string_view(ModleID));
    h.Label("MingZhongID");
    h.Add(std::string_view(MingZhongID));
    h.Label("NoteModleID");
    h.Add(std::string_view(NoteModleID));
    h.Label("NoteMingZhongID");
    h.Add(NoteMingZhongID.has_value());
    if (NoteMingZhongID) h.Add(std::string_view(*NoteMingZhongID));
    h.Label("ShopInventory");
    h.Add(ShopInventory);
    h.Label("MyAttributeForFire2");
    h.Add(MyAttributeForFire2.has_value());
    if (MyAttributeForFire2) h.Add(MyAttributeForFire2->GetFinalValue(AttributeTarget::WeaponAttack));
}

void PropItem::DebugContent() const {
    Debug::Log("Price : " + std::to_string(Price.ToFloat()));
    Debug::Log("Content : " + std::string(Content));
}

}  // namespace naval
