/*
 * Turns pointer events on the small minimap, or the first touch in the upper-right quarter of the
 * screen, into a watch rectangle position and a camera target. Both paths write watchRectPos in
 * minimap coordinates and then call MoveWatchRectAndCamera, which broadcasts the matching world
 * point and shows the rectangle. Letting go broadcasts the unbinding sign and hides it again.
 * bDrag marks a press that began on the map and bSDrag a touch that began in the screen quarter;
 * while bDrag is set, the touch path does nothing.
 */
#include "battle/view/minimap/MiniMapCameraManager.h"

#include <algorithm>
#include <cmath>

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapView.h"
#include "foundation/OccupyMessage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/IPointerOverUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"

namespace naval {

namespace {
using Keys = OccupyPoint::Event::Manager;

// Sends false under the sign key, the counterpart of the world point that MoveWatchRectAndCamera
// sends under its own key.
void Unbind() {
    OccupyPoint::OccupyMessage::Broadcast<bool>(Keys::CameraMoveUnbundlSign, false);
}
}  // namespace

MiniMapView* MiniMapCameraManager::View() const {
    return gameObject()->GetComponent<MiniMapView>();
}

// Looked up on each call and null when the child or its RectTransform is absent, so callers must
// check.
RectTransform* MiniMapCameraManager::MapImage() const {
    Transform* img = transform()->Find("Mask/Image");
    return img != nullptr ? img->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The screen size has to be read before InitWathRect, which uses it for the rectangle's
// proportions. SelfRole stays -1 when there is no registry or no own role yet.
void MiniMapCameraManager::Start() {
    if (MiniMapView* view = View()) {
        mapSize = view->mapSize;
        mapOrigin = view->mapOrigin;
        miniMapSize = view->miniMapSize;
    }
    halfMiniSize_x = miniMapSize.x * 0.5f;
    halfMiniSize_y = miniMapSize.y * 0.5f;
    Sw = static_cast<float>(Screen::width());
    Sh = static_cast<float>(Screen::height());
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance())
        if (const WarRole* self = registry->GetSelf()) SelfRole = self->GetRoleIndex();
    InitWathRect();
}

void MiniMapCameraManager::InitWathRect() {
    // Makes the rectangle at most once. If the prefab or the view is absent the pointer stays
    // null, which is why each later use checks it.
    if (watchRectSprite != nullptr) return;
    MiniMapView* view = View();
    const GameObject* templ = Resources::Load<GameObject>("UI/Prefab/MiniMap/watchRect");
    if (templ != nullptr && view != nullptr && view->elementIconParent != nullptr) {
        watchRectSprite = Template::Instantiate(templ, view->elementIconParent, false);
        const Vector3 s = watchRectSprite->transform()->localScale();
        const float aspect = Sh > 0.0f ? Sw / Sh : 1.0f;
        // Widening by the screen's aspect gives a square sprite the shape of the screen. On a 1920
        // by 1080 screen, a 20 by 20 sprite at scale 1 gets half extents of about 17.8 and 10.
        watchRectSprite->transform()->SetLocalScale({aspect * s.x, s.y, 0.0f});
        Vector2 size{0.0f, 0.0f};
        if (auto* rt = watchRectSprite->GetComponent<RectTransform>()) size = rt->sizeDelta();
        // Half extents, because MouseUguiPoslimit subtracts them from half the map size. Without a
        // RectTransform they are zero and the centre may reach the map's edge.
        watchRect_w = aspect * s.x * size.x * 0.5f;
        watchRect_h = s.y * size.y * 0.5f;
        watchRectSprite->SetActive(false);
    }
    if (_uiCamera == nullptr)
        if (GameObject* cam = GameObject::Find("UICamera")) _uiCamera = cam->GetComponent<Camera>();
}

void MiniMapCameraManager::InitSelfRoleWatchRectPos() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    WarRole* self = registry != nullptr ? registry->GetWarRole(SelfRole) : nullptr;
    // With no own role, or no MiniMapElement on it, watchRectPos keeps its previous value.
    if (self == nullptr || self->gameObject() == nullptr) return;
    if (self->gameObject()->GetComponent<MiniMapElement>() == nullptr) return;
    const Vector3 p =
        MiniMapController::WorldToMiniMap(self->transform()->position(), mapOrigin, mapSize, miniMapSize);
    watchRectPos.x = p.x;
    watchRectPos.y = p.y;
}

void MiniMapCameraManager::MoveWatchRectAndCamera() {
    const Vector3 world =
        MiniMapController::MiniMapToWorld({watchRectPos.x, watchRectPos.y}, mapOrigin, mapSize, miniMapSize);
    // Sent whether or not the rectangle sprite exists, so the camera can follow even without it.
    OccupyPoint::OccupyMessage::Broadcast<Vector3>(Keys::CameraMoveUnbundl, world);
    if (watchRectSprite != nullptr) {
        watchRectSprite->SetActive(true);
        watchRectSprite->transform()->SetLocalPosition(watchRectPos);
    }
}

// The lower bound first: a rectangle larger than the map ends at the upper bound.
Vector3 MiniMapCameraManager::MouseUguiPoslimit(Vector3 p) const {
    // With a half map of 100 and a half rectangle of 18 the centre stays within -82 and 82, so the
    // rectangle's edge stops at the map's edge. With a half rectangle of 120 the bounds cross and
    // x ends at -20.
    const float mx = halfMiniSize_x - watchRect_w;
    const float my = halfMiniSize_y - watchRect_h;
    p.x = std::max(p.x, -mx);
    p.x = std::min(p.x, mx);
    p.y = std::max(p.y, -my);
    p.y = std::min(p.y, my);
    return p;
}

void MiniMapCameraManager::OnDragFunc(Vector2 screen) {
    RectTransform* image = MapImage();
    Vector2 local;
    // A screen point that cannot be converted leaves both rectangle and camera where they are.
    if (image == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(image, screen, _uiCamera, local))
        return;
    const Vector3 p = MouseUguiPoslimit({local.x, local.y, 0.0f});
    watchRectPos = {p.x, p.y, 0.0f};
    MoveWatchRectAndCamera();
}

void MiniMapCameraManager::OnPointerDown(PointerEventData& e) {
    RectTransform* image = MapImage();
    bDrag =
        image != nullptr && RectTransformUtility::RectangleContainsScreenPoint(image, e.position, _uiCamera);
    // Handled as a first drag step, so pressing without moving already takes the camera there.
    if (bDrag) OnDrag(e);
}

void MiniMapCameraManager::OnDrag(PointerEventData& e) {
    MiniMapView* view = View();
    // Needs bDrag, so a drag that began outside the image and slides onto it is ignored.
    if (view == nullptr || view->style != MiniMapView::Style::Small || !bDrag) return;
    OnDragFunc(e.position);
}

void MiniMapCameraManager::OnPointerUp(PointerEventData& e) {
    RectTransform* image = MapImage();
    // A release outside the image only clears bDrag here; unbinding after a drag is then left to
    // OnEndDrag.
    if (image != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(image, e.position, _uiCamera)) {
        Unbind();
        if (watchRectSprite != nullptr) watchRectSprite->SetActive(false);
    }
    bDrag = false;
}

void MiniMapCameraManager::OnEndDrag(PointerEventData&) {
    MiniMapView* view = View();
    if (view == nullptr || view->style != MiniMapView::Style::Small) return;
    bDrag = false;
    if (watchRectSprite != nullptr) watchRectSprite->SetActive(false);
    Unbind();
}

bool MiniMapCameraManager::InRightUPRect(Vector2 p, bool overControl) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // All bounds are exclusive: on a 1920 by 1080 screen (1500, 800) counts and (960, 800) does
    // not. The result is also stored, because later Moved phases go by where the touch began and
    // not by where it is now.
    bSDrag = !overControl && p.x > w * 0.5f && p.x < w && p.y > h * 0.5f && p.y < h;
    return bSDrag;
}

// Only the stronger axis moves, by a fixed step whatever the finger's speed: (5, -3) gives (7, 0)
// and (0.5, 0.2) gives no step. On a tie the vertical axis wins, so (3, 3) gives (0, 7).
Vector2 MiniMapCameraManager::FreeLookStep(Vector2 d) {
    if (std::fabs(d.x) > std::fabs(d.y))
        return {d.x > 1.0f ? kFreeLookStep : d.x < -1.0f ? -kFreeLookStep : 0.0f, 0.0f};
    return {0.0f, d.y > 1.0f ? kFreeLookStep : d.y < -1.0f ? -kFreeLookStep : 0.0f};
}

void MiniMapCameraManager::Release() {
    bSDrag = false;
    Unbind();
    if (watchRectSprite != nullptr) watchRectSprite->SetActive(false);
}

void MiniMapCameraManager::PhoneRightUPRect() {
    // Skipping while bDrag is set keeps one finger on the minimap from driving the rectangle
    // through both paths.
    if (bDrag || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began: {
            const bool over =
                IPointerOverUI::Instance().IsPointerOverUIObject(touch.position.x, touch.position.y);
            // This call also sets bSDrag, so a touch that begins elsewhere or over a control
            // disables the Moved steps that follow it.
            if (!InRightUPRect(touch.position, over)) {
                Unbind();
                return;
            }
            InitSelfRoleWatchRectPos();
            MoveWatchRectAndCamera();
            // Free look starts from the position just shown, and later steps add to it.
            movePos = watchRectPos;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release();
            break;
        case TouchPhase::Moved: {
            if (!bSDrag) break;
            const Vector2 step = FreeLookStep(touch.deltaPosition);
            movePos.x += step.x;
            movePos.y += step.y;
            // movePos holds the running sum of steps, while the rectangle and camera use the
            // clamped copy.
            const Vector3 clamped = MouseUguiPoslimit(movePos);
            watchRectPos = {clamped.x, clamped.y, 0.0f};
            MoveWatchRectAndCamera();
            break;
        }
        default:
            break;
    }
}

}  // namespace naval
