#include "battle/view/minimap/MiniMapView.h"

#include "battle/view/minimap/MiniMapCameraManager.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapPoolManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace naval {

std::function<void(Vector3)>& MiniMapView::ZoomSignal() {
    static std::function<void(Vector3)> signal;
    return signal;
}

void MiniMapView::RegisterType() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    if (r.Find("MiniMapView") != nullptr) return;
    r.Register<MiniMapView>("MiniMapView");
    r.Register<MiniMapPoolManager>("MiniMapPoolManager");
    r.Register<MiniMapCameraManager>("MiniMapCameraManager");
    if (r.Find("MiniMapEffect") == nullptr) r.Register<MiniMapEffect>("MiniMapEffect");
}

// A missing row, or cells that are no "w_h" and "sx:sz" pair, give the size of the sample sea
// rather than a 41120 x 1 strip that would squeeze every icon onto one line.
Vector3 MiniMapView::GetTerrainSize() {
    const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId);
    return row != nullptr ? row->MinimapTerrainSize() : Vector3(257.0f, 1.0f, 160.0f);
}

void MiniMapView::init() {
    instance = this;
    controller = std::make_unique<MiniMapController>();
    poolManager = gameObject()->GetComponent<MiniMapPoolManager>();
    if (poolManager != nullptr) poolManager->view = this;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) miniMapSize = rt->sizeDelta();
    elementIconDict.clear();
    elementIconParent = transform()->Find("Mask/ElementParent");
    if (Transform* img = transform()->Find("Mask/Image")) mapImg = img->gameObject()->GetComponent<Image>();
    if (elementIconParent != nullptr && HeroIconParent == nullptr) {
        // Last child of the element parent's parent: hero icons draw above the others.
        GameObject* heroes = GameObject::Create("HeroIconParent", elementIconParent->parent());
        heroes->transform()->SetLocalPosition(elementIconParent->localPosition());
        HeroIconParent = heroes->transform();
    }
    SizeBtnPos = transform()->Find("SizeBtnPos");
    mapSize = GetTerrainSize();
    controller->OnCreate(this);
    SmallFunc();
    ChangMapImgFromWarlevel();
}

void MiniMapView::SmallFunc() {
    style = Style::Small;
    vScale = {0.6f, 0.6f, 0.6f};
    transform()->SetLocalScale(vScale);
    SendZoomPlace();
}

void MiniMapView::BigFunc() {
    style = Style::Big;
    vScale = {1.5f, 1.5f, 1.5f};
    transform()->SetLocalScale(vScale);
    SendZoomPlace();
}

void MiniMapView::ChangMapImgFromWarlevel() {
    if (mapImg == nullptr) return;
    const int level = Constant::WarlevelId;
    const char* name = level == 4 ? MapImagName[2] : level == 3 ? MapImagName[1] : MapImagName[0];
    if (Sprite* s = CommonFunc::LoadSprite(MiniMapPoolManager::MiniAtlasPath, name)) mapImg->SetSprite(s);
}

// An id that already has an icon gives it back first: the window holds one icon per id.
bool MiniMapView::CreateElementIcon(int32_t id, MiniMapElementIconType type) {
    GameObject* icon = poolManager != nullptr ? poolManager->TakeObject(id, type) : nullptr;
    if (icon == nullptr) {
        Debug::LogError("------------------>        if (elementIcon == null)");
        return false;
    }
    DestroyElementIcon(id);
    icon->SetActive(true);
    elementIconDict[id] = {icon, type};
    return true;
}

void MiniMapView::UpdateElementIcon(int32_t id, MiniMapElementIconType type) {
    const auto it = elementIconDict.find(id);
    if (it == elementIconDict.end()) return;
    GameObject* fresh = poolManager != nullptr ? poolManager->TakeObject(id, type) : nullptr;
    if (fresh == nullptr) return;
    fresh->transform()->SetLocalPosition(it->second.object->transform()->localPosition());
    fresh->SetActive(true);
    poolManager->ReleaseObject(it->second.type, it->second.object);
    it->second = {fresh, type};
    if (controller) controller->elementDataDict[id] = type;
}

void MiniMapView::DestroyElementIcon(int32_t id) {
    const auto it = elementIconDict.find(id);
    if (it == elementIconDict.end()) return;
    if (poolManager != nullptr) poolManager->ReleaseObject(it->second.type, it->second.object);
    elementIconDict.erase(it);
}

void MiniMapView::SetElementIconPosition(int32_t id, Vector3 local) {
    if (Transform* icon = IconOf(id)) icon->SetLocalPosition(local);
}

void MiniMapView::MoveElementIcon(int32_t id, float x, float z) {
    if (controller) SetElementIconPosition(id, controller->MapPoint({x, 0.0f, z}, false));
}

Transform* MiniMapView::IconOf(int32_t id) const {
    const auto it = elementIconDict.find(id);
    return it == elementIconDict.end() ? nullptr : it->second.object->transform();
}

void MiniMapView::SendZoomPlace() {
    if (!ZoomSignal() || SizeBtnPos == nullptr) return;
    zoomSent_ = SizeBtnPos->position();
    ZoomSignal()(*zoomSent_);
}

void MiniMapView::Update() {
    // The window is set up before the window layer places it: the zoom button follows its anchor
    // once it stands where it is drawn, and whenever it moves; in frames nobody sees it waits for
    // the next seen one.
    if (SizeBtnPos != nullptr && !Engine::FramesUnseen() &&
        (!zoomSent_ || Vector3::Distance(SizeBtnPos->position(), *zoomSent_) > 0.1f))
        SendZoomPlace();
    if (MiniMapCheckRoleMgr* pings = MiniMapCheckRoleMgr::CurrentInstance()) pings->ReArm();
}

void MiniMapView::OnDestroy() {
    // The icons and idle objects are children of the window and go with it.
    elementIconDict.clear();
    if (controller) controller->Teardown();
    controller.reset();
    if (instance == this) instance = nullptr;
    WindowView::OnDestroy();
}

}  // namespace naval

#include "app/windows/UIManager.h"
#include "app/windows/WindowClass.h"
#include "battle/view/minimap/MiniMapMediator.h"
#include "platform/di/Mediator.h"

namespace naval {

void MiniMapMediator::Register() {
    MiniMapView::RegisterType();
    WindowClass::Register<MiniMapView>();
    Mediator::Classes().Register<MiniMapMediator>(UIManager::MediatorNameOf(MiniMapView::kViewClassName));
}

}  // namespace naval
