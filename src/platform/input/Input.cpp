/*
 * Keeps one process-wide input state that the feeding calls write and the getters read.
 * BeginFrame() has to run before a frame's events are fed, since it wipes the presses, releases,
 * text and scroll of the frame before. Mouse buttons are stored as keys, and the left one can also
 * drive a touch through the same TouchDown(), TouchMove() and TouchUp() that real fingers use.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace naval {

namespace {

struct State {
    std::array<bool, kKeyCodeLimit> held{};
    std::array<bool, kKeyCodeLimit> down{};
    std::array<bool, kKeyCodeLimit> up{};
    std::vector<KeyCode> keysDown;
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    std::vector<Touch> touches;
    bool mouseAsTouch = true;
    bool mousePresent = false;
};

State& S() {
    static State s;
    return s;
}

// Folds every code outside 1 to kKeyCodeLimit - 1 onto slot 0, which SetKey() never writes, so a
// code such as 99999 cannot index past the arrays.
int Index(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeLimit ? i : 0;
}

// Skips finished touches, so a finger that lifts and lands again within one frame gets a new entry
// while the ended one stays readable. Use the pointer before touches next grows or shrinks.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

}  // namespace

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keysDown.clear();
    s.scroll = {};
    s.text.clear();
    // Touches that ended last frame go only now, which gave readers a frame to see their last
    // phase.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Reset() {
    // The one setting that outlives a reset.
    const bool mat = S().mouseAsTouch;
    S() = State{};
    S().mouseAsTouch = mat;
}

void Input::SetKey(KeyCode key, bool isDown) {
    const int i = Index(key);
    if (i == 0) return;
    State& s = S();
    // Only a change makes an edge, so key repeat adds nothing. A press and release within one
    // frame leaves both down and up set, with held false.
    if (isDown && !s.held[i]) {
        s.down[i] = true;
        s.keysDown.push_back(key);
    }
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::SetMousePosition(Vector2 screen) {
    S().mouse = screen;
    S().mousePresent = true;
    if (S().mouseAsTouch && GetMouseButton(0)) TouchMove(kMouseFinger, screen);
}

void Input::SetMouseButton(int button, bool isDown) {
    if (button < 0 || button > 2) return;
    S().mousePresent = true;
    // Read before SetKey() overwrites it; a repeated press or release then stops short of the
    // touch calls.
    const bool was = GetMouseButton(button);
    SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), isDown);
    if (button != 0 || !S().mouseAsTouch || was == isDown) return;
    if (isDown)
        TouchDown(kMouseFinger, S().mouse);
    else
        TouchUp(kMouseFinger, S().mouse);
}

void Input::AddScroll(Vector2 delta) {
    S().mousePresent = true;
    S().scroll = S().scroll + delta;
}

void Input::AddText(std::string_view utf8) {
    S().text.append(utf8);
}

void Input::TouchDown(int fingerId, Vector2 screen) {
    if (FindTouch(fingerId) != nullptr) return;
    S().touches.push_back({fingerId, screen, {}, TouchPhase::Began, 1});
}

void Input::TouchMove(int fingerId, Vector2 screen) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || (t->position == screen)) return;
    // Moves within a frame add up: x going from 10 to 12 to 15 gives a delta of 5.
    t->deltaPosition = t->deltaPosition + (screen - t->position);
    t->position = screen;
    // A touch that began this frame stays Began, or readers would miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vector2 screen, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr) return;
    t->deltaPosition = t->deltaPosition + (screen - t->position);
    t->position = screen;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)] && Index(key) != 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)] && Index(key) != 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)] && Index(key) != 0;
}

bool Input::anyKey() {
    // Starts past slot 0, which stands for no key. Mouse buttons count too, being held as keys.
    return std::any_of(S().held.begin() + 1, S().held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    return !S().keysDown.empty();
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b <= 2 && GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b <= 2 && GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b <= 2 && GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b));
}

Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0.0f};
}
bool Input::mousePresent() {
    return S().mousePresent;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
const std::string& Input::inputString() {
    return S().text;
}
const std::vector<KeyCode>& Input::keysDown() {
    return S().keysDown;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    // The default Touch reads as finger 0 in phase Began, so check touchCount() before relying on
    // it.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

float Input::GetAxisRaw(std::string_view axis) {
    // Opposite keys cancel to 0, while two keys for the same side still give 1, not 2.
    auto pair = [](KeyCode neg, KeyCode neg2, KeyCode pos, KeyCode pos2) {
        return (GetKey(pos) || GetKey(pos2) ? 1.0f : 0.0f) - (GetKey(neg) || GetKey(neg2) ? 1.0f : 0.0f);
    };
    if (axis == "Horizontal") return pair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (axis == "Vertical") return pair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    return 0.0f;
}

bool Input::mouseAsTouch() {
    return S().mouseAsTouch;
}
void Input::SetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
}

}  // namespace naval
