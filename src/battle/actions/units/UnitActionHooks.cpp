// Action starts, the action machine's hooks, the model animation
// (view) and the weapons' fire targets.

#include <random>
#include <string>

#include "battle/actions/units/IAnimationPlayer.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Starts named actions on the unit's action status, plays the matching model clips and gathers the
// enemies in weapon range. ToPlayAnim stores the action and raises toPlayAnim, then PlayAnimation
// asks FetchAnimation for a ready state per animation player and lowers the flag. The last state
// started stays in cachedAnimationState, which the pose hooks slow down later. The fire target
// part is const and shares nothing with the animation part: it walks the other teams' roles and
// keeps the units that pass the kind, concealment and range tests.
std::string ModelName(const IUnitRole* role) {
    return role != nullptr ? role->Name() : std::string();
}

// Slow enough to look frozen while the state still counts as playing: ten seconds of holding move
// the clip by 0.01 seconds.
constexpr float kHoldPose = 0.001f;

}  // namespace

// ---- Action starts ------------------------------------------------------------

void Unit::PlayAction(std::string_view action) {
    // A char first: g++ 12 -O2 takes "literal" + a temporary string for an overlapping copy
    // (-Wrestrict, a false alarm); the line is the same.
    if (LogSwitch())
        Debug::LogError('[' + ModelName(m_pWarRole) + "]---执行当前动作：[" + std::string(action) + "]");
    if (!action.empty() && m_ActionStatus) m_ActionStatus->ChangeAction(action, 0);
}

void Unit::PlayAction(std::string_view action, const InputData* inputData) {
    if (!action.empty() && m_ActionStatus) m_ActionStatus->ChangeAction(action, 0, inputData);
}

// The item is stored before the action starts, so code run by the action change already finds it.
// A null item leaves the previous skillItem in place, and the action still starts.
void Unit::PlaySkill(SkillItem* item, std::string_view skillAction, const InputData* inputData) {
    if (item != nullptr && m_ActionStatus) m_ActionStatus->skillItem = item;
    PlayAction(skillAction, inputData);
}

void Unit::ProcessSkill(int32_t skillId, int32_t stage) {
    ProcessSkillEvent.Raise(skillId, stage);
}

// ---- Hooks of the action machine --------------------------------------------

void Unit::ToPlayAnim(const TAction::Action* action, float speed) {
    if (LogSwitch() && action != nullptr)
        Debug::LogError('[' + ModelName(m_pWarRole) + "]---准备播放对应模型动画[" + action->name.str() + "]");
    currentAction = action;
    currentAnimSpeed = speed;
    toPlayAnim = true;
    PlayAnimation(action, speed);
}

void Unit::OnEnterPoseTime() {
    if (cachedAnimationState != nullptr) cachedAnimationState->setSpeed(kHoldPose);
}

void Unit::BeginStaight() {
    if (cachedAnimationState != nullptr) cachedAnimationState->setSpeed(kHoldPose);
}

// ---- Animation (view) ----------------------------------------------------------

void Unit::PlayAnimation(const TAction::Action* action, float speed) {
    // With no players the request stays pending, since toPlayAnim is lowered only after the loop
    // has run.
    if (!toPlayAnim || cachedAnimation.empty()) return;
    const bool trace = LogSwitch() && action != nullptr;
    for (size_t i = 0; i < cachedAnimation.size(); ++i) {
        IAnimationPlayer* player = cachedAnimation[i];
        if (trace)
            Debug::LogError('[' + ModelName(m_pWarRole) + "]准备播放动作[" + action->name.str() + "]----1");
        IAnimationState* state = FetchAnimation(action, speed, static_cast<int32_t>(i));
        // FetchAnimation returns null for a null action, so this check also guards the action
        // reads below.
        if (state == nullptr || player == nullptr) continue;
        if (trace)
            Debug::LogError('[' + ModelName(m_pWarRole) + "]准备播放动作[" + action->name.str() + "]----2");
        cachedAnimationState = state;
        animSpeed = state->speed();
        // N0000 and actions without blend time cut in at once; others fade in, with blendTime in
        // milliseconds, so 200 gives 0.2 seconds.
        if (action->id == "N0000" || action->blendTime == 0)
            player->Play(state);
        else
            player->CrossFade(state, static_cast<float>(action->blendTime) * 0.001f);
        if (trace)
            Debug::LogError('[' + ModelName(m_pWarRole) + "]准备播放动作[" + action->name.str() + "]----3");
    }
    toPlayAnim = false;
}

// Picks one of the action's slots at random and prepares its state on the player at index. The
// draw is made per call, so two players of one unit can show different slots of the same action.
IAnimationState* Unit::FetchAnimation(const TAction::Action* action, float speed, int32_t index) {
    // The empty test must come before the draw: size() - 1 would wrap around for an empty slot
    // list.
    if (action == nullptr || action->animSlots.empty() || cachedAnimation.empty()) return nullptr;
    // View-local random: the battle random never serves presentation.
    std::uniform_int_distribution<size_t> pick(0, action->animSlots.size() - 1);
    const TAction::AnimSlot* slot = action->animSlots[pick(viewRandom_)].get();
    if (slot == nullptr || slot->animation.IsNullOrEmpty() || index < 0 ||
        static_cast<size_t>(index) >= cachedAnimation.size() ||
        cachedAnimation[static_cast<size_t>(index)] == nullptr)
        return nullptr;
    IAnimationState* state = cachedAnimation[static_cast<size_t>(index)]->GetState(slot->animation.str());
    if (state == nullptr) {
        if (unitID > 199)
            Debug::LogError("Fail to change animation: " + std::to_string(unitID) + "/" + action->id.str() +
                            "/" + slot->animation.str());
        return nullptr;
    }
    // Slot start and end are percentages of the clip, so a start of 25 begins at 0.25.
    state->setNormalizedTime(static_cast<float>(slot->start) * 0.01f);
    // The slot's stretch of the clip lasts the action's time at speed 1; an action of no
    // time keeps the requested speed (no division by zero).
    if (action->animTime > 0)
        state->setSpeed(state->length() * (static_cast<float>(slot->end - slot->start) * speed) * 10.0f /
                        static_cast<float>(action->animTime));
    else
        state->setSpeed(speed);
    return state;
}

// ---- Fire targets ---------------------------------------------------------------

bool Unit::IsTargetInMaxAttackRange(const Unit* target) const {
    if (target == nullptr || m_pWarRole == nullptr) return false;
    const FInt hit = target->HitRange, range = m_pWarRole->MaxAttackRange();
    // distance - hit < range as distance <= range + hit - (one raw step), where neither side can
    // wrap (the distance stays below 2^48 raw), so the root need not be taken.
    constexpr int64_t kSafe = int64_t{1} << 61;
    const auto safe = [](FInt v) { return v.RawValue() > -kSafe && v.RawValue() < kSafe; };
    // Two values below 2^61 add up to less than 2^62, so the sum cannot overflow. With raw range
    // 500 and hit 100 the limit is 599: a distance of 599 passes and 600 fails, as in the strict
    // comparison below.
    if (safe(hit) && safe(range))
        return FInt::SqrtAtMost(Vector2d::DistanceSquared(Position, target->Position),
                                FInt::FromRaw((range + hit).RawValue() - 1));
    return Vector2d::Distance(Position, target->Position) - hit < range;
}

std::vector<Unit*> Unit::GetFireTargetList() const {
    std::vector<Unit*> out;
    GetFireTargetList(out);
    return out;
}

// Clears out first, so a caller can reuse one vector and gets an empty list when the unit has no
// role.
void Unit::GetFireTargetList(std::vector<Unit*>& out) const {
    out.clear();
    if (m_pWarRole == nullptr) return;
    const UnitServices& services = UnitServices::Current();
    for (const int32_t index : services.GetNoSelfTeamList(m_pWarRole->Own())) {
        IUnitRole* role = services.GetWarRole(index);
        Unit* target = role != nullptr ? role->GetUnit() : nullptr;
        if (target == nullptr || target->immuneHurt || target->dead) continue;
        // Building shooters filter by target kind and skip the concealment test; other shooters do
        // the reverse.
        if (mainType == UnitMainType::Architecture) {
            if (target->mainType == UnitMainType::Architecture || target->mainType == UnitMainType::Wild)
                continue;
        } else if (target->Invisible &&
                   (target->Invisible->invisibleOnSkill || target->Invisible->invisibleOnGrass)) {
            continue;
        }
        if (IsTargetInMaxAttackRange(target)) out.push_back(target);
    }
}

}  // namespace naval
