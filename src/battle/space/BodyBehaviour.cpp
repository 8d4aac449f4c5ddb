/*
 * Moves and turns a battle object on the plane in fixed-point numbers and keeps the list of
 * objects inside it. The pose lives in the object's FSTransform2D, and a velocity write goes
 * through StepFrom, which moves that pose at once. Enter and exit calls maintain list_ and
 * TriggerCount and then raise the events. One of the Initialize methods has to build the
 * components first; without a pose, reads give zero and writes to it do nothing.
 */
#include "battle/space/BodyBehaviour.h"

#include <algorithm>
#include <any>
#include <typeinfo>

#include "battle/space/BattleStep.h"
#include "battle/space/BodyBehaviourFactory.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/IPathFollower.h"
#include "battle/space/IPlayerControl.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/TriggerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"

namespace naval {

namespace {

// Without a manager the switch counts as off.
bool SwitchOn() {
    return Physics2DWorldManager::instance != nullptr &&
           Physics2DWorldManager::instance->UseVantrelPhysicsEngine();
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing, and the held
// type must be exactly GameObject*. The enter and exit handlers ignore a null object, so a message
// with another argument has no effect.
GameObject* ObjectArgument(const std::any& arg) {
    if (const auto* go = std::any_cast<GameObject*>(&arg)) return *go;
    return nullptr;
}

}  // namespace

BodyBehaviour::BodyBehaviour() {
    // The space's walk finds the velocity right before the radius (Physics2DWorldManager).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(BodyBehaviour, Radius) == offsetof(BodyBehaviour, _velocity) + sizeof(Vector2d));
#pragma GCC diagnostic pop
    // One table for every body: a wave's bodies are made in one frame.
    static constexpr MessageEntry kMessages[] = {
        {"OnSyncedTriggerEnter",
         [](Component& self, const std::any& arg) {
             static_cast<BodyBehaviour&>(self).OnSyncedTriggerEnter(ObjectArgument(arg));
         }},
        {"OnSyncedTriggerExit",
         [](Component& self, const std::any& arg) {
             static_cast<BodyBehaviour&>(self).OnSyncedTriggerExit(ObjectArgument(arg));
         }},
    };
    UseMessageTable(kMessages);
}

BodyBehaviour::~BodyBehaviour() {
    // A destroyed body leaves the trigger list: the pass must not reach it.
    if (TriggerManager* m = TriggerManager::CurrentInstance()) m->RemoveTrigger(this);
}

FInt BodyBehaviour::OffsetY() const {
    const FSTransform2D* t = fsTransform2D();
    return t ? t->offsetY : FInt::Zero;
}

// Only the stored offset changes here; the engine transform takes the new height at the next
// Place.
void BodyBehaviour::SetOffsetY(FInt value) {
    if (FSTransform2D* t = fsTransform2D()) t->offsetY = value;
}

void BodyBehaviour::SetPosition(Vector2d value) {
    if (FSTransform2D* t = fsTransform2D()) Place(*t, value);
}

void BodyBehaviour::Place(FSTransform2D& t, Vector2d value) {
    t.SetPosition(value);
    // The engine transform receives a rounded float copy. Nothing here reads it back, so rounding
    // does not enter the fixed-point pose.
    gameObject()->transform()->SetPosition({value.x.ToFloat(), t.offsetY.ToFloat(), value.y.ToFloat()});
}

FInt BodyBehaviour::Angle() const {
    const FSTransform2D* t = fsTransform2D();
    return t ? t->rotation() : FInt::Zero;
}

// Unlike SetRotation this has no threshold: the heading is written even for a tiny change.
void BodyBehaviour::SetAngle(FInt degrees) {
    FSTransform2D* t = fsTransform2D();
    if (t == nullptr) return;
    t->SetRotation(degrees);
    t->RotationImmediately();
}

Vector2d BodyBehaviour::Rotation() const {
    const FInt a = Angle() * FInt::Deg2Rad;
    // Sine goes to x because the heading is counted from +y: 90 degrees gives (1, 0).
    return {FInt::Sin(a), FInt::Cos(a)};
}

void BodyBehaviour::SetRotation(Vector2d direction) {
    if (FSTransform2D* t = fsTransform2D()) TurnTo(*t, direction);
}

void BodyBehaviour::TurnTo(FSTransform2D& t, Vector2d direction) {
    // A ship holding its course turns to the same direction frame after frame.
    if (!turnKnown_ || direction != turnFrom_) {
        // Atan2 counts from +x, so the difference from 90 turns it into a heading from +y: (0, 1)
        // gives 90 - 90 = 0, and (-1, 0) gives 90 - 180 = -90.
        turnTo_ = FInt(90) - FInt::Atan2(direction.y, direction.x) * FInt::Rad2Deg;
        turnFrom_ = direction;
        turnKnown_ = true;
    }
    // Only the target is remembered, not what was applied. The pose is still compared below, so a
    // heading changed through SetAngle in the meantime is turned back.
    const FInt target = turnTo_;
    // A plain difference: -90 against 270 counts as a turn.
    if (FInt::Abs(t.rotation() - target) > FInt::EN2) t.SetRotation(target);
}

Vector2d BodyBehaviour::VelocityBase() const {
    const FSRigidBody2D* rb = fsRigidBody2D();
    return rb ? rb->velocity() : Vector2d::zeroVector;
}

void BodyBehaviour::SetVelocityBase(Vector2d v) {
    if (FSRigidBody2D* rb = fsRigidBody2D()) rb->SetVelocity(v);
}

void BodyBehaviour::SetVelocity(Vector2d v) {
    FSTransform2D* t = fsTransform2D();
    StepFrom(t, t ? t->position() : Vector2d::zeroVector, v);
}

Vector2d BodyBehaviour::StepFrom(FSTransform2D* t, Vector2d from, Vector2d v) {
    // The velocity is recorded before the pose is checked, so Velocity() returns v even for a body
    // that cannot move.
    _velocity = v;
    if (t == nullptr) return Vector2d::zeroVector;  // without a pose it stays at zero
    // At 30 steps a second, a speed of 30 moves the body one unit per call.
    const Vector2d to = from + v * BattleStep::detalTime;
    Place(*t, to);
    // The pose gives back exactly what it was given (the collider's centre is added and taken off
    // again in wrapping integer arithmetic).
    return to;
}

void BodyBehaviour::RotationImmediately(Vector2d lookAt) {
    SetRotation(lookAt);
    // Runs even when SetRotation found the heading close enough and wrote nothing.
    if (FSTransform2D* t = fsTransform2D()) t->RotationImmediately();
}

void BodyBehaviour::SetTriggerEvent(TriggerEnterEvent::Callback enter, TriggerLeaveEvent::Callback leave) {
    if (enter) enterEvent.Add(std::move(enter));
    if (leave) leaveEvent.Add(std::move(leave));
}

void BodyBehaviour::OnSyncedTriggerEnter(GameObject* otherBody) {
    if (otherBody == nullptr) return;
    const uint64_t id = otherBody->GetInstanceID();
    // A second enter for the same object is dropped, so the event is raised once until the object
    // leaves.
    if (std::any_of(list_.begin(), list_.end(), [id](const Inside& e) { return e.id == id; })) return;
    list_.push_back({otherBody, id});
    // The list and the count are updated before the event, so a callback already sees the newcomer
    // in both.
    TriggerCount = static_cast<int>(list_.size());
    if (!enterEvent.empty()) enterEvent.Raise(otherBody);
}

void BodyBehaviour::OnSyncedTriggerExit(GameObject* otherBody) {
    if (otherBody == nullptr) return;
    const uint64_t id = otherBody->GetInstanceID();
    const auto it = std::find_if(list_.begin(), list_.end(), [id](const Inside& e) { return e.id == id; });
    if (it == list_.end()) return;
    // The entry is gone before the event is raised, so a leave callback sees the list without it.
    // An object that never entered has returned above.
    list_.erase(it);
    TriggerCount = static_cast<int>(list_.size());
    if (!leaveEvent.empty()) leaveEvent.Raise(otherBody);
}

std::vector<GameObject*> BodyBehaviour::list() const {
    std::vector<GameObject*> out;
    out.reserve(list_.size());
    for (const Inside& e : list_) out.push_back(e.object);
    return out;
}

void BodyBehaviour::Initialize(Vector2d position, PhysicsLayer layer, int16_t CollisionGroup, bool) {
    // The fields are written before the factory is called and keep their new values even if it
    // refuses an object that already has a transform.
    Layer = layer;
    Radius = FInt::Zero;
    // Always a sensor, whatever IsTrigger says.
    BodyBehaviourFactory::AddRigidbody(gameObject(), position, FSQuaternion::identity, layer, Radius, true,
                                       CollisionGroup);
}

// IsTrigger is read here, so it has to be set before this call to get a sensor.
void BodyBehaviour::InitializeBall(Vector2d position, PhysicsLayer layer, FInt radius) {
    Radius = radius;
    Layer = layer;
    BodyBehaviourFactory::AddRigidbody(gameObject(), position, FSQuaternion::identity, layer, radius,
                                       IsTrigger, 0);
}

void BodyBehaviour::InitializeTrigger(GameObject*, Vector2d position, const FSQuaternion& rotation,
                                      PhysicsLayer layer, FInt radius) {
    Radius = radius;
    Layer = layer;
    IsTrigger = true;
    // Only heroes enter a trigger, so this room keeps the pass that lets them in off the heap.
    list_.reserve(kTriggerRoom);
    BodyBehaviourFactory::AddTrigger(gameObject(), position, rotation, layer, radius);
    // Registration comes last, when the pose and the collider it needs already exist.
    TriggerManager::GetInstance()->AddTrigger(this);
}

void BodyBehaviour::Move() {
    IPlayerControl* control = m_pPlayerControl;
    if (control == nullptr || !control->startMove()) return;
    IPathFollower* path = control->GetPathL();
    if (path == nullptr) return;
    const Vector2d next = path->GetNextPosition2d();
    FSTransform2D* t = fsTransform2D();
    // One position read serves both the direction and the step, so the two cannot disagree.
    const Vector2d from = t ? t->position() : Vector2d::zeroVector;
    const Vector2d dir = Vector2d::Normalize(next - from);
    const Vector2d at = StepFrom(t, from, dir * control->speed());
    if (t != nullptr) TurnTo(*t, dir);
    // Measured from where the step ended.
    if (FInt::SqrtAtMost(Vector2d::DistanceSquared(next, at), control->endReachedDistance2d())) {
        // The point is counted off before the path is asked whether it has arrived, so the last
        // point ends the walk in the same step.
        path->AddAlreadyGo();
        if (path->bArrive() && !control->btargetReached()) {
            // Both flags change before the notification, so a handler that starts a new move does
            // not have its start flag cleared afterwards. The btargetReached check keeps the
            // notification to one per arrival.
            control->setTargetReached(true);
            control->setStartMove(false);
            control->OnTargetReached();
        }
    }
}

void BodyBehaviour::ResetTrigger() {
    if (SwitchOn()) {
        // The list is kept on this branch: CheckTrigger raises the event itself and does not pass
        // through the duplicate check in OnSyncedTriggerEnter.
        CheckTrigger();
        return;
    }
    list_.clear();
    TriggerCount = 0;
}

void BodyBehaviour::CheckTrigger() {
    FSCollider2D* c = fsCollider2D();
    Physics2DWorldManager* m = Physics2DWorldManager::instance;
    if (c == nullptr || !c->IsBodyInitialized() || enterEvent.empty() || m == nullptr ||
        m->GetWorld() == nullptr)
        return;
    // The body may be either side of a contact, so both ids are compared and the opposite side is
    // announced.
    const uint32_t self = c->CurrentBody()->Id();
    // Touching or not, every contact in the list counts.
    for (const physics::Contact* contact : m->GetWorld()->ContactList()) {
        const physics::Body* a = contact->FixtureA()->GetBody();
        const physics::Body* b = contact->FixtureB()->GetBody();
        GameObject* other = nullptr;
        if (a->Id() == self)
            other = m->GetScenode(b);
        else if (b->Id() == self)
            other = m->GetScenode(a);
        if (other != nullptr) enterEvent.Raise(other);
    }
}

void BodyBehaviour::OnEnable() {
    FSCollider2D* c = fsCollider2D();
    // The first enabling comes before any set-up: nothing to restore.
    if (c == nullptr || c->IsBodyInitialized()) return;
    const FSTransform2D* t = fsTransform2D();
    const Vector2d at = t ? t->position() : Vector2d::zeroVector;  // read while the stored pose still answers
    // The collider has no body at this point, so this call provides a new one, whose settings are
    // written again below.
    physics::Body* body = c->Body();
    if (body == nullptr) return;
    body->SetPosition(at);
    // An exact type match, which makes the cast below valid. Any other collider gets only its
    // position back here.
    if (typeid(*c) == typeid(FSCircleCollider2D)) {
        static_cast<FSCircleCollider2D*>(c)->SetRadius(Radius);
        c->SetIsTrigger(IsTrigger);
        body->SetLayer(Layer);
    }
}

void BodyBehaviour::OnDisable() {
    FSCollider2D* c = fsCollider2D();
    if (c != nullptr && c->IsBodyInitialized()) {
        // The world gives up the body before list_ is cleared. The end contact then still finds
        // its entry and raises the leave event; clearing first would make OnSyncedTriggerExit
        // ignore it.
        if (Physics2DWorldManager* m = Physics2DWorldManager::instance) m->RemoveBody(c->CurrentBody());
        c->RemoveBody();
        list_.clear();
        TriggerCount = 0;
    }
}

}  // namespace naval
