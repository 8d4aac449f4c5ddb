/*
 * Turns clip names into state objects for the unit and passes play requests on to the Animation
 * components below the model. GetState must come first: it makes the state that Play and CrossFade
 * take, and they use its name to address the players.
 */
#include "battle/view/units/ModelAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"

namespace naval {

// In "hit" the model sinks by 0.4 and shrinks to 0.95 at 0.1 s, then is back at 0.4 s. "die" and
// "sunk" end in their sunken pose instead of returning.
std::string ModelAnimator::DefaultClips() {
    // "name:length:keys", keys "time,height,turn,scale".
    return "appear:1:0,-3,0,0.3|1,0,0,1;"
           "idle:2:0,0,0,1|1,0.15,0,1|2,0,0,1;"
           "run:1:0,0,0,1|0.5,0.1,0,1|1,0,0,1;"
           "attack:0.6:0,0,0,1|0.15,0.3,0,1.08|0.6,0,0,1;"
           "fire:0.6:0,0,0,1|0.15,0.3,0,1.08|0.6,0,0,1;"
           "bite:0.6:0,0,0,1|0.2,-0.3,0,1.1|0.6,0,0,1;"
           "skill1:0.8:0,0,0,1|0.3,0.5,20,1.1|0.8,0,0,1;"
           "skill2:0.8:0,0,0,1|0.3,0.5,-20,1.1|0.8,0,0,1;"
           "skill3:0.8:0,0,0,1|0.4,0.8,0,1.15|0.8,0,0,1;"
           "hit:0.4:0,0,0,1|0.1,-0.4,0,0.95|0.4,0,0,1;"
           "dizzy:1:0,0,0,1|0.5,0,15,1|1,0,0,1;"
           "show1:1:0,0,0,1|0.5,0.4,0,1.05|1,0,0,1;"
           "show2:1:0,0,0,1|0.5,0.4,0,1.05|1,0,0,1;"
           "revive:1:0,-3,0,0.3|1,0,0,1;"
           "die:1.5:0,0,0,1|1.5,-4,10,0.9;"
           "sunk:1.5:0,0,0,1|1.5,-4,10,0.9";
}

std::vector<Animation*> ModelAnimator::Players() const {
    std::vector<Animation*> out;
    if (gameObject() != nullptr) gameObject()->GetComponentsInChildren<Animation>(out, true);
    return out;
}

// The animator owns the state, and repeated calls return the same pointer. A miss is not stored,
// so a clip that arrives later is still found.
IAnimationState* ModelAnimator::GetState(std::string_view clip) {
    if (auto it = states_.find(clip); it != states_.end()) return it->second.get();
    for (Animation* a : Players()) {
        if (const Animation::Clip* c = a->GetClip(clip)) {
            auto state = std::make_unique<State>(std::string(clip), c->length);
            State* out = state.get();
            states_.emplace(std::string(clip), std::move(state));
            return out;
        }
    }
    return nullptr;
}

void ModelAnimator::Play(IAnimationState* state) {
    if (state == nullptr) return;
    // The cast requires a state made by this class, as GetState returns.
    playing_ = static_cast<State*>(state)->name();
    for (Animation* a : Players()) a->Play(playing_);
}

void ModelAnimator::CrossFade(IAnimationState* state, float fadeSeconds) {
    if (state == nullptr) return;
    // The new name counts as playing from the start of the fade, not its end.
    playing_ = static_cast<State*>(state)->name();
    for (Animation* a : Players()) a->CrossFade(playing_, fadeSeconds);
}

}  // namespace naval
