/*
 * Puts the state of the current physics world into single lines of text, one for contacts and one
 * for statistics. Both look up the manager instance on each call and give an empty string when
 * there is no manager or no world, so they can be called outside a battle.
 */
#include "battle/space/FSDebugDrawComponent.h"

#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// A body without a scene object is shown by its id, such as "#12". A "trigger" object without a
// parent keeps its own name.
std::string BodyName(const Physics2DWorldManager& m, const physics::Body* b) {
    const GameObject* go = m.GetScenode(b);
    if (go == nullptr) return "#" + std::to_string(b->Id());
    if (go->name() == "trigger" && go->parent() != nullptr) return go->parent()->name() + "_trigger";
    return go->name();
}

}  // namespace

std::string FSDebugDrawComponent::ContactsLine() {
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    if (m == nullptr || m->GetWorld() == nullptr) return {};
    std::string line;
    for (const physics::Contact* c : m->GetWorld()->ContactList()) {
        if (!line.empty()) line += " , ";
        line += BodyName(*m, c->FixtureA()->GetBody()) + "+" + BodyName(*m, c->FixtureB()->GetBody());
    }
    return line;
}

std::string FSDebugDrawComponent::StatisticsLine() {
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    if (m == nullptr || m->GetWorld() == nullptr) return {};
    const physics::WorldStatistics s = m->GetWorld()->Statistics();
    return "bodies " + std::to_string(s.bodies) + ", fixtures " + std::to_string(s.fixtures) + ", contacts " +
           std::to_string(s.contacts) + " (" + std::to_string(s.touching) + " touching), joints " +
           std::to_string(s.joints) + ", pairs " + std::to_string(s.pairs) + ", step " +
           std::to_string(static_cast<int>(m->StepTime)) + " ms";
}

void FSDebugDrawComponent::OnF3Released() const {
    // Logs even when the line is empty, so a release with no contacts still leaves an entry.
    Debug::Log(ContactsLine());
}

}  // namespace naval
