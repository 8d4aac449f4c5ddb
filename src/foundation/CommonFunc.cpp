/*
 * Provides the shared helpers for the combat clock, asset and sprite lookup, object search,
 * layers, war level and tooltip placement. Callables from higher layers sit in one static Hooks
 * object, and a helper whose hook is empty falls back: the clock to 0, assets to Resources,
 * sprites to null, the shake to doing nothing. The clock also has a plain pointer, which is asked
 * before the hooks.
 */
#include "foundation/CommonFunc.h"

#include <utility>

#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sprite.h"

namespace naval {

namespace {
struct Hooks {
    std::function<int()> combatTime;
    std::function<Object*(std::string_view)> assetLookup;
    std::function<Sprite*(const std::string&, const std::string&)> spriteLoader;
    std::function<void(int)> cameraShake;
};
// Built on first use, so a hook can be installed even while other files' statics are still being
// initialised.
Hooks& H() {
    static Hooks h;
    return h;
}
// Read without the hooks' guarded static: the clock is asked very often.
const int* combatTimeSource = nullptr;
}  // namespace

int CommonFunc::GetNowTime(int) {
    if (combatTimeSource != nullptr) return *combatTimeSource;
    return H().combatTime ? H().combatTime() : 0;
}

void CommonFunc::SetCombatTimeFunc(std::function<int()> fn) {
    combatTimeSource = nullptr;
    H().combatTime = std::move(fn);
}

// Keeps the address, not the value, so the int must outlive its installation. Null removes it, and
// as the function is cleared too, the clock then reads 0.
void CommonFunc::SetCombatTimeSource(const int* now) {
    H().combatTime = nullptr;
    combatTimeSource = now;
}

void CommonFunc::SetAssetLookup(std::function<Object*(std::string_view)> fn) {
    H().assetLookup = std::move(fn);
}

GameObject* CommonFunc::LoadResources(std::string_view path) {
    if (path.empty()) return nullptr;
    Object* o = H().assetLookup ? H().assetLookup(path) : Resources::Load(path);
    // The cast turns both a missing asset and one of another type into null.
    return dynamic_cast<GameObject*>(o);
}

GameObject* CommonFunc::GetScenodeByName(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct child further on.
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (GameObject* found = GetScenodeByName(root->child(i), name)) return found;
    return nullptr;
}

void CommonFunc::SetSpriteLoader(std::function<Sprite*(const std::string&, const std::string&)> fn) {
    H().spriteLoader = std::move(fn);
}

Sprite* CommonFunc::LoadSprite(const std::string& spriteAtlasPath, const std::string& spriteName) {
    if (spriteAtlasPath.empty() || spriteName.empty() || !H().spriteLoader) return nullptr;
    // The hook takes the sprite name first, the reverse of this method's parameters.
    return H().spriteLoader(spriteName, spriteAtlasPath);
}

namespace {
void ChangeLayerBelow(GameObject* obj, int layer) {
    for (std::size_t i = 0; i < obj->childCount(); ++i) {
        GameObject* c = obj->child(i);
        // Not descending here leaves everything below an inactive child on its old layer as well.
        if (!c->activeInHierarchy()) continue;
        if (c->layer() != layer) c->SetLayer(layer);
        ChangeLayerBelow(c, layer);
    }
}
}  // namespace

void CommonFunc::ChangeLayer(GameObject* obj, int layer) {
    if (!obj) return;
    if (obj->layer() != layer) obj->SetLayer(layer);
    ChangeLayerBelow(obj, layer);
}

void CommonFunc::SetWarlevel() {
    Engine* e = Engine::Current();
    // Without an engine the name is empty, which the overload ignores.
    SetWarlevel(e ? e->sceneManager().activeSceneName() : std::string());
}

void CommonFunc::SetWarlevel(const std::string& name) {
    if (name.empty()) return;
    struct Row {
        const char* scene;
        int level;
        bool guide;
    };
    static const Row kRows[] = {{"GameScene", 1, false},    {"GameScene_T", 1, false},
                                {"NoviceGuide", 2, true},   {"GameScene2", 3, false},
                                {"GameScene2_T", 3, false}, {"GameScene3", 4, false},
                                {"GameScene3_T", 4, false}};
    for (const Row& r : kRows) {
        if (name == r.scene) {
            Constant::WarlevelId = r.level;
            Constant::bNoviceGuideIng = r.guide;
            break;
        }
    }
    // Reached for an unknown scene too: the level is unchanged but still collected for the next
    // event that lists the key.
    MetrovaMgr::CollectInformation(CustomEventKeyE::Event_Key_CurrSceneID, Constant::WarlevelId);
}

std::array<float, 2> CommonFunc::SetFloatQuadrant(const FloatQuadrant& q) {
    // The halves are integer divisions: a width of 1921 gives 960, and a pointer exactly at 960
    // counts as right.
    const bool right = q.mx >= static_cast<float>(q.screenWidth / 2);
    const bool top = q.my >= static_cast<float>(q.screenHeight / 2);
    const float c = right ? -1.0f : 1.0f;
    const float d = top ? -1.0f : 1.0f;
    // Moves from the control's point by half of both sizes plus a gap of 5. With u 100, widths 40
    // and 60 and the pointer on the left, x is 100 + 20 + 30 + 5 = 155; on the right it is 45.
    return {q.u + c * q.w1 / 2 + c * q.w2 / 2 + c * 5, q.v + d * q.h1 / 2 + d * q.h2 / 2 + d * 5};
}

void CommonFunc::CameraShake(int shakeId) {
    if (H().cameraShake) H().cameraShake(shakeId);
}

void CommonFunc::SetCameraShake(std::function<void(int)> fn) {
    H().cameraShake = std::move(fn);
}

bool CommonFunc::between(FInt f, FInt a, FInt b) {
    return (f > a && f < b) || (f > b && f < a);
}

}  // namespace naval
