/*
 * Turns a signal into a JSON description of the frame just drawn. The signal handler raises a
 * flag, the per-frame call finds it, and the description is gathered on the calling thread by one
 * helper for each section. The helpers read live engine and battle objects and give null or an
 * empty list where these do not exist, so a report can be asked for in any scene. Canvases are
 * brought up to date before the graphics are read, and the text reaches its final name through a
 * temporary file.
 */
#include "UiReport.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/windows/UIManager.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/guide/setpieces/NoviceGuideSign.h"
#include "ui/guide/setpieces/SetPieceHandles.h"
#include "ui/lobby/ModelButton.h"
#include "ui/lobby/ModelButtonControl.h"

namespace naval {
namespace {

// The handler gets no object, so the request is global; this is the type that a signal handler may
// portably write. Several signals before the next frame merge into one report.
volatile std::sig_atomic_t gAsked = 0;

// Sets the flag and nothing more: allocating, logging or writing files is not allowed inside a
// signal handler.
extern "C" void OnReportSignal(int) {
    gAsked = 1;
}

// Walks up to the root and puts each parent's name in front, which gives for example
// "Canvas/Panel/Button". Siblings with the same name share a path; a null object gives an empty
// string.
std::string PathOf(const GameObject* go) {
    std::string path;
    for (const GameObject* o = go; o != nullptr; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

// Screen pixels with the origin at the top left, as a window system counts them.
nlohmann::json Box(float x0, float y0, float x1, float y1, int height) {
    // Flipping y swaps the two edges, so the upper one comes from y1. At height 720, y from 100 to
    // 150 becomes 570 to 620, and the result stays ordered left, top, right, bottom.
    const auto h = static_cast<float>(height);
    return {x0, h - y1, x1, h - y0};
}

// A camera-space canvas draws only while its camera is on and sees the canvas's layer.
bool CanvasShown(const Canvas* root) {
    if (root == nullptr) return false;
    if (root->renderMode() != RenderMode::ScreenSpaceCamera) return true;
    const auto* cam = dynamic_cast<const Camera*>(root->worldCamera());
    if (cam == nullptr) return true;
    return cam->isActiveAndEnabled() && cam->Sees(root->gameObject()->layer());
}

// Keeps the order of the canvas draw list. Keys that do not apply to a graphic are left out, so a
// reader must test for "rect", "drawn", "clip", "text" and "sprite".
nlohmann::json Graphics(int height) {
    std::vector<UiDrawItem> items;
    Canvas::CollectDrawList(items);
    nlohmann::json out = nlohmann::json::array();
    for (const UiDrawItem& item : items) {
        Graphic* g = item.graphic;
        if (!CanvasShown(item.rootCanvas)) continue;
        // The opacity on screen is the product of all three: 0.5 from the item, 1 from the
        // renderer and 0.8 from the graphic's own colour give 0.4. A graphic with the result 0 is
        // still listed.
        const float alpha = item.alpha * g->canvasRendererColor().a * g->color().a;
        nlohmann::json e;
        e["path"] = PathOf(g->gameObject());
        // The smallest and largest corner values give the enclosing box, which also holds for a
        // rotated or mirrored rectangle.
        if (const RectTransform* rt = g->rectTransform()) {
            const auto c = rt->GetWorldCorners();
            float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
            for (const Vector3& p : c) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            e["rect"] = Box(x0, y0, x1, y1, height);
        }
        // What is really drawn: the mesh's extent (a text's glyphs, letter spacing included).
        const VertexHelper& mesh = g->mesh();
        if (!mesh.vertices().empty()) {
            const Transform* t = g->transform();
            // The origin and two axis vectors stand for the whole transform, so each vertex costs
            // two multiplications by a vector instead of a full transform. With the origin at
            // (100, 50) and a scale of 2, vertex (10, 5) lands at (120, 60). The vertex's z is
            // left out.
            const Vector3 o = t->TransformPoint({0, 0, 0});
            const Vector3 ex = t->TransformPoint({1, 0, 0}) - o;
            const Vector3 ey = t->TransformPoint({0, 1, 0}) - o;
            // The bounds start inverted so that the first vertex sets them. lowest() is needed
            // because min() of a float is its smallest positive value.
            float x0 = std::numeric_limits<float>::max(), y0 = x0;
            float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
            for (const UIVertex& v : mesh.vertices()) {
                const Vector3 p = o + ex * v.position.x + ey * v.position.y;
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            e["drawn"] = Box(x0, y0, x1, y1, height);
        }
        if (item.clipped)
            e["clip"] = Box(item.clip.xMin(), item.clip.yMin(), item.clip.xMax(), item.clip.yMax(), height);
        e["alpha"] = alpha;
        e["raycast"] = g->raycastTarget();
        // The graphic's own colour, without the renderer's tint; the combined opacity is under
        // "alpha".
        const Color c = g->color();
        e["color"] = {c.r, c.g, c.b, c.a};
        if (const auto* text = dynamic_cast<const Text*>(g)) {
            e["text"] = text->text();
            e["fontSize"] = text->fontSize();
        } else if (const auto* image = dynamic_cast<const Image*>(g)) {
            e["sprite"] = image->sprite() != nullptr ? image->sprite()->name() : std::string();
        }
        out.push_back(std::move(e));
    }
    return out;
}

// The harbour's buildings where a touch meets their bodies.
nlohmann::json Buildings(int width, int height) {
    nlohmann::json out = nlohmann::json::array();
    const ModelButtonControl* control = ModelButtonControl::Instance();
    const Camera* cam = Camera::main();
    if (control == nullptr || cam == nullptr) return out;
    // Ids 0 to 63 are probed, and those without a visible button or without its data are skipped.
    for (int id = 0; id < 64; ++id) {
        ModelButton* b = control->Button(id);
        if (b == nullptr || !b->gameObject()->activeInHierarchy() || b->info() == nullptr) continue;
        Vector3 at = b->transform()->position();
        std::vector<BoxCollider*> colliders;
        b->gameObject()->GetComponentsInChildren<BoxCollider>(colliders);
        // The centre of the first collider, taken from its local space to the world, replaces the
        // button's own position, which serves when there is no collider.
        if (!colliders.empty())
            at = colliders.front()->transform()->TransformPoint(colliders.front()->center);
        // A point behind the camera also gets an x and y, so a reader must check "inFront" before
        // clicking there. Nothing here limits the point to the window.
        const Vector3 s = cam->WorldToScreenPoint(at, width, height);
        out.push_back({{"id", id},
                       {"name", b->info()->Name},
                       {"x", s.x},
                       {"y", static_cast<float>(height) - s.y},
                       {"inFront", s.z > 0.0f}});
    }
    return out;
}

// Where the main camera looks: the sea point (height 0) at the screen's centre, in world x and z;
// null while the camera looks above the horizon or there is none.
nlohmann::json CameraGround(int width, int height) {
    const Camera* cam = Camera::main();
    if (cam == nullptr || !cam->isActiveAndEnabled()) return nullptr;
    const Ray ray = cam->ScreenPointToRay(
        {static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f, 0.0f}, width, height);
    // Also keeps the division below away from zero. From a height of 50 with a direction y of
    // -0.5, the sea is met at distance 100 along the ray.
    if (ray.direction.y > -1e-4f) return nullptr;
    const Vector3 at = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return {at.x, at.z};
}

// Where the player's own ship is drawn on the sea, in world x and z; null outside a battle.
nlohmann::json SelfShip() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    WarRole* self = roles != nullptr ? roles->GetSelf() : nullptr;
    if (self == nullptr || self->RoleObject() == nullptr) return nullptr;
    const Vector3 at = self->GetRolePos();
    return {at.x, at.z};
}

// Empty when the unit has no action status, no active action, or an action whose id is null.
std::string ActiveActionId(const Unit& unit) {
    const ActionStatus* status = unit.GetActionStatus();
    const TAction::Action* active = status != nullptr ? status->ActiveAction() : nullptr;
    return active != nullptr && !active->id.IsNull() ? std::string(std::string_view(active->id)) : std::string();
}

nlohmann::json VelocityOf(const Unit& unit) {
    if (unit.Bounding == nullptr) return nullptr;
    const Vector2d v = unit.Bounding->Velocity();
    return {v.x.ToDouble(), v.y.ToDouble()};
}

// What lets the own ship sail or holds it, for a test that finds it standing with the stick held.
nlohmann::json SelfUnit() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    WarRole* self = roles != nullptr ? roles->GetSelf() : nullptr;
    const Unit* unit = self != nullptr ? self->GetUnit() : nullptr;
    if (unit == nullptr) return nullptr;
    nlohmann::json buffs = nlohmann::json::array();
    if (unit->Buff != nullptr)
        for (const BuffItem* b : unit->Buff->Items())
            if (b != nullptr) buffs.push_back(b->ID);
    const AttributeInfo* attrib = unit->CurrentAttrib();
    // Here -1 means unknown: for "moveSpeed" that the unit has no current attributes, for
    // "stickDir" that there is no input manager.
    return {{"dead", unit->Dead()},
            {"state", static_cast<int>(unit->State())},
            {"canMove", unit->CanMove.get()},
            {"joyCanMove", unit->joyCanMove.get()},
            {"dizzy", unit->Dizzy.get()},
            {"duel", unit->OnDuel.get()},
            {"moveSpeed", attrib != nullptr ? attrib->GetFinalValue(AttributeTarget::MoveSpeed).ToDouble() : -1.0},
            {"hp", {WarAPI::GetAttribute(self, AttributeTarget::HP, false).ToDouble(),
                    WarAPI::GetAttribute(self, AttributeTarget::HP, true).ToDouble()}},
            {"buffs", buffs},
            {"action", ActiveActionId(*unit)},
            {"velocity", VelocityOf(*unit)},
            {"stickDir", InputManager::Instance() != nullptr ? InputManager::Instance()->Dirbyte : -1}};
}

// The goals the guide leads ships to: where each lies, whether it still waits for its ship, and
// whether that ship is the own one, for a test that finds the guide waiting at a goal.
nlohmann::json GuideGoals() {
    nlohmann::json out = nlohmann::json::array();
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    const WarRole* self = roles != nullptr ? roles->GetSelf() : nullptr;
    // Goals are listed even without an own ship; both ship flags are then false. One flag compares
    // role indices and the other the game objects, so the two can differ.
    for (const auto& [handle, sign] : SetPieceHandles<NoviceGuideSign>::Live()) {
        if (sign == nullptr) continue;
        out.push_back({{"goal", {sign->E_pos.x, sign->E_pos.z}},
                       {"index", sign->index},
                       {"waiting", sign->bmove},
                       {"ownShip", self != nullptr && sign->Role == self->GetRoleIndex()},
                       {"onShipObject", self != nullptr && sign->gameObject() == self->RoleObject()}});
    }
    return out;
}

}  // namespace

UiReport::UiReport(std::filesystem::path file) : file_(std::move(file)) {
    // Tests the member, since the parameter has been moved from. Without a file the signal keeps
    // its default action, which ends the process.
    if (!file_.empty()) std::signal(SIGUSR1, OnReportSignal);
}

std::string UiReport::Describe(std::uint64_t seq) {
    const int width = Screen::width();
    const int height = Screen::height();
    nlohmann::json r;
    r["seq"] = seq;
    r["frame"] = Time::frameCount();
    r["time"] = Time::time();
    r["scene"] = Engine::Current() != nullptr ? Engine::Current()->sceneManager().activeSceneName() : "";
    r["width"] = width;
    r["height"] = height;
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json hidden = nlohmann::json::array();
    // Without a window manager both lists stay empty.
    if (const UIManager* windows = UIManager::Instance()) {
        for (const std::string& n : windows->openWindowNames()) open.push_back(n);
        for (const std::string& n : windows->windowNames())
            if (!windows->IsOpen(n)) hidden.push_back(n);
    }
    r["windows"] = {{"open", open}, {"hidden", hidden}};
    // Must come before the graphics are collected: a client without a window does not lay out its
    // interface every frame, so positions and meshes could be out of date.
    Canvas::ForceUpdateCanvases();
    r["graphics"] = Graphics(height);
    r["buildings"] = Buildings(width, height);
    r["cameraGround"] = CameraGround(width, height);
    r["selfShip"] = SelfShip();
    r["selfUnit"] = SelfUnit();
    r["guideGoals"] = GuideGoals();
    // Writes a single line. Bytes that are not valid UTF-8 are replaced; the default handler would
    // throw on them and the report would be lost.
    return r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void UiReport::AfterFrame() {
    if (file_.empty() || gAsked == 0) return;
    // Cleared before the work starts, so a signal that arrives during the writing asks for another
    // report on a later frame.
    gAsked = 0;
    // Written beside and renamed, so a reader never sees half a report.
    const std::filesystem::path part = file_.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        // The number goes up with each attempt, from 1 on, so a failed write leaves a gap. A
        // reader should look for a higher number, not for the next one.
        out << Describe(++seq_);
        // Closing flushes the buffer, so a full disk shows in the stream's state; a test before it
        // could miss the error.
        out.close();
        if (!out) {
            // Asked for still: the next frame writes it (a test waits for it).
            gAsked = 1;
            Debug::LogWarning("naval: the interface report " + part.string() +
                              " could not be written; trying again with the next frame");
            return;
        }
    }
    std::error_code ec;
    // The temporary name differs by its suffix alone, so both lie in the same folder and the
    // rename replaces the old report in one step. A failed rename is logged and not repeated,
    // unlike a failed write.
    std::filesystem::rename(part, file_, ec);
    if (ec) Debug::LogError("naval: the interface report " + file_.string() + ": " + ec.message());
}

}  // namespace naval
