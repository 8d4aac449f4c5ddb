/*
 * Builds and runs the replay bar out of engine objects, and turns keys, button clicks, seek bar
 * presses and sea drags into requests kept in the bound State. Setters store a value and raise the
 * dirty flag. Update then builds the panel if there is none, reads the keys and the sea drag, and
 * redraws last, so a key shows in the same pass. The seek bar's pointer handler reaches the bar
 * through its public methods: it previews a frame while held and asks for the seek on release. The
 * bar never moves the battle itself; its owner takes the requests from the State or through the
 * two callbacks.
 */
#include "ui/replay/ReplayBar.h"

#include <algorithm>
#include <cstdio>

#include "app/windows/UIManager.h"
#include "app/windows/WindowsLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/IPointerOverUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

// The HUD's panel and text colours.
constexpr Color kPanel{0.05f, 0.08f, 0.15f, 0.85f};
constexpr Color kButton{0.16f, 0.22f, 0.34f, 1.0f};
constexpr Color kChosen{0.85f, 0.62f, 0.2f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTrack{0.25f, 0.3f, 0.4f, 1.0f};
constexpr Color kFill{0.4f, 0.7f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.45f, 0.4f, 1.0f};
constexpr Color kBlue{0.45f, 0.7f, 1.0f, 1.0f};
constexpr Color kBase{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kNote{1.0f, 0.85f, 0.4f, 1.0f};

// Gap kept at both sides of the track; the lower row, the way out and the message line up with it
// too.
constexpr float kTrackInset = 40.0f;

// With anchors apart, the size is added to the stretch between them, so {-80, 28} on a full-width
// anchor is 80 narrower than the parent; with anchors together it is the plain size.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                     Vector2 at) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

GameObject* Child(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// The text fills its parent and is no raycast target, so a press on a button's words still reaches
// the button behind them.
Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, TextAnchor align) {
    GameObject* go = Child(parent, name);
    Place(go, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(kText);
    t->SetRaycastTarget(false);
    return t;
}

// A button of the bar's lower row, its left edge `x` from the panel's left.
Image* AddButton(Transform* parent, const std::string& name, const std::string& text, float x, float width,
                 std::function<void()> click, Text** label = nullptr) {
    GameObject* go = Child(parent, name);
    Place(go, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {width, 56.0f}, {x, 16.0f});
    auto* back = go->AddComponent<Image>();
    back->SetColor(kButton);
    go->AddComponent<Button>()->onClick.AddListener(std::move(click));
    Text* t = Label(go->transform(), "Text", text, 28, TextAnchor::MiddleCenter);
    if (label != nullptr) *label = t;
    return back;
}

// The seek bar takes a press and a drag: the frame under the pointer shows while it is held and
// is sought when it is let go.
class ReplaySeekTrack final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
  public:
    // Must be set as soon as the component is added: the handlers use it unchecked.
    ReplayBar* bar = nullptr;

    void OnPointerDown(PointerEventData& e) override {
        held_ = At(e.position);
        bar->Preview(held_);
    }
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData& e) override {
        held_ = At(e.position);
        bar->Preview(held_);
    }
    // Nothing to do here, since the release in OnPointerUp already asks for the seek.
    void OnEndDrag(PointerEventData&) override {}
    // Drops the preview and asks for the seek before the next redraw, so the handle stays at the
    // chosen frame instead of jumping back to the one being played. Without a usable frame nothing
    // is sought.
    void OnPointerUp(PointerEventData& e) override {
        held_ = At(e.position);
        bar->Preview(std::nullopt);
        if (held_) bar->RequestSeek(*held_);
        held_.reset();
    }

  private:
    // Turns a screen point into a frame, rounded to the nearest and held within 0 to Length()
    // inclusive. With 3000 frames, a pointer at four fifths of the track gives 2400, and one past
    // the right end gives 3000. There is no frame while the recording is empty or the track is
    // missing or has no width.
    std::optional<uint32_t> At(Vector2 screen) const {
        RectTransform* track = bar->Track();
        Vector2 local;
        if (track == nullptr || bar->Length() == 0 ||
            !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, nullptr, local))
            return std::nullopt;
        const Rect r = track->rect();
        if (r.width <= 0.0f) return std::nullopt;
        const float share = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
        return static_cast<uint32_t>(share * static_cast<float>(bar->Length()) + 0.5f);
    }
    std::optional<uint32_t> held_;
};

}  // namespace

// Part seconds are dropped: 1830 frames at 30 a second are 61 seconds, "01:01". Minutes do not
// roll over into hours; even the largest count fits the buffer.
std::string ReplayBar::Clock(uint32_t frames) {
    const uint32_t seconds = frames / kFramesPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

// Marks and seat buttons are laid out only in Build, so a panel already standing is destroyed and
// a later Update builds a new one. The button lists must be emptied with it, because Build appends
// to them. The seat count is held to ten, as many as there are digit keys.
void ReplayBar::SetRecording(uint32_t length, std::vector<Mark> marks, int seats, std::string message) {
    length_ = length;
    marks_ = std::move(marks);
    seats_ = std::clamp(seats, 0, 10);
    message_ = std::move(message);
    if (built_) {
        Object::Destroy(panel_);
        panel_ = nullptr;
        built_ = false;
        speedButtons_.clear();
        seatButtons_.clear();
    }
    dirty_ = true;
}

// Called for each drawn frame, so only a changed frame costs a redraw.
void ReplayBar::ShowFrame(uint32_t frame) {
    if (frame != frame_) dirty_ = true;
    frame_ = frame;
}

void ReplayBar::ShowBusy(std::string text) {
    busy_ = std::move(text);
    dirty_ = true;
}

void ReplayBar::SetPaused(bool paused) {
    state_->paused = paused;
    dirty_ = true;
}

// The clamp keeps the index inside kSpeeds, which Speed() reads without a check.
void ReplayBar::SetSpeedIndex(int index) {
    state_->speed = std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1);
    dirty_ = true;
}

// Reading clears the request, so one seek is carried out once. No redraw is asked for here.
std::optional<uint32_t> ReplayBar::TakeSeek() {
    std::optional<uint32_t> s = state_->seek;
    state_->seek.reset();
    return s;
}

// The frame is signed and wide so that a step past the start can be clamped: 100 - 300 gives -200
// and becomes 0. A newer request replaces one not yet taken.
void ReplayBar::RequestSeek(int64_t frame) {
    state_->seek = static_cast<uint32_t>(std::clamp<int64_t>(frame, 0, length_));
    dirty_ = true;
}

// A seat the recording lacks is ignored without calling onFollow: with four seats, key 7 does
// nothing. No seat passes the check and frees the camera.
void ReplayBar::Follow(std::optional<int> seat) {
    if (seat && (*seat < 0 || *seat >= seats_)) return;
    state_->followed = seat;
    dirty_ = true;
    if (onFollow) onFollow(seat);
}

void ReplayBar::Preview(std::optional<uint32_t> frame) {
    preview_ = frame;
    dirty_ = true;
}

// Build leaves built_ false while the interface layer is not there, so it is tried again on each
// Update; keys work meanwhile.
void ReplayBar::Update() {
    if (!built_) Build();
    Keys();
    SeaDrag();
    if (dirty_) Refresh();
}

void ReplayBar::Keys() {
    if (Input::GetKeyDown(KeyCode::Space)) SetPaused(!state_->paused);
    // Steps count from a seek still waiting, so quick presses add up: from frame 500 while paused,
    // two Rights ask for 501 and then 502.
    const uint32_t at = state_->seek.value_or(frame_);
    const int64_t by = state_->paused ? 1 : kSeekStepFrames;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) RequestSeek(static_cast<int64_t>(at) - by);
    if (Input::GetKeyDown(KeyCode::RightArrow)) RequestSeek(static_cast<int64_t>(at) + by);
    // Relies on the digit key codes following one another from Alpha0. Key 3 gives seat index 2,
    // and key 0 gives index 9, the tenth ship.
    for (int k = 0; k < 10; ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k)))
            Follow(k == 0 ? 9 : k - 1);
    if (Input::GetKeyDown(KeyCode::F)) Follow(std::nullopt);
}

// A press that starts over the sea (not over the interface) drags the free camera.
void ReplayBar::SeaDrag() {
    // Following a ship or letting go of the button ends the drag, so a later one starts from its
    // own press point.
    if (state_->followed || !Input::GetMouseButton(0)) {
        dragFrom_.reset();
        return;
    }
    const Vector3 m = Input::mousePosition();
    const Vector2 now{m.x, m.y};
    if (!dragFrom_) {
        // A drag can begin only in the frame the button goes down. A press that began on the
        // interface and slides out over the sea therefore never moves the camera.
        if (Input::GetMouseButtonDown(0) && !IPointerOverUI::Instance().IsPointerOverUIObject(now.x, now.y))
            dragFrom_ = now;
        return;
    }
    const Vector2 moved{now.x - dragFrom_->x, now.y - dragFrom_->y};
    // The start point moves along, so the callback gets the step since the last frame: x going
    // 100, 110, 125 reports 10 and then 15.
    dragFrom_ = now;
    if ((moved.x != 0.0f || moved.y != 0.0f) && onSeaDrag) onSeaDrag(moved);
}

// Creates the whole panel from the current recording and State. It ends by raising the dirty flag,
// so the Refresh in the same Update fills in the clock, the colours and the handle.
void ReplayBar::Build() {
    UIManager* windows = UIManager::Instance();
    Transform* layer = windows != nullptr ? windows->LayerRoot(WindowsLayer::Common) : nullptr;
    if (layer == nullptr) return;
    built_ = true;
    panel_ = Child(layer, "ReplayBar");
    panel_->transform()->SetAsLastSibling();
    Place(panel_, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, ReplayBar::kHeight}, {0.0f, 0.0f});
    panel_->AddComponent<Image>()->SetColor(kPanel);
    Transform* p = panel_->transform();

    // The seek bar: its track, the part played, the marks and the handle.
    GameObject* track = Child(p, "Track");
    track_ = Place(track, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {-2.0f * kTrackInset, 28.0f},
                   {kTrackInset, -36.0f});
    track->AddComponent<Image>()->SetColor(kTrack);
    track->AddComponent<ReplaySeekTrack>()->bar = this;
    GameObject* fill = Child(track->transform(), "Played");
    // Starts with no width at the track's left edge; Refresh widens it. Like the marks and the
    // handle it takes no raycasts, so presses land on the track's own handler.
    Place(fill, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill_ = fill->AddComponent<Image>();
    fill_->SetColor(kFill);
    fill_->SetRaycastTarget(false);
    marksRoot_ = Child(track->transform(), "Marks");
    Place(marksRoot_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // An empty recording gets no marks, which also keeps the division below from dividing by zero.
    for (size_t i = 0; i < marks_.size() && length_ > 0; ++i) {
        const Mark& m = marks_[i];
        GameObject* tick =
            Child(marksRoot_->transform(), (m.baseFell ? "BaseFell" : "Sunk") + std::to_string(i));
        // The share is used as the anchor, so a mark keeps its place whatever the track's width:
        // frame 750 of 3000 stands at 0.25.
        const float share = static_cast<float>(m.frame) / static_cast<float>(length_);
        Place(tick, {share, 0.0f}, {share, 1.0f}, {0.5f, 0.5f},
              {m.baseFell ? 10.0f : 5.0f, m.baseFell ? 16.0f : 8.0f}, {0.0f, 0.0f});
        auto* image = tick->AddComponent<Image>();
        image->SetColor(m.baseFell ? kBase : (m.camp == 0 ? kRed : kBlue));
        image->SetRaycastTarget(false);
    }
    GameObject* handle = Child(track->transform(), "Handle");
    // Anchored to the track's left edge, so the x that Refresh sets is the distance from the
    // start.
    handle_ = Place(handle, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {14.0f, 44.0f}, {0.0f, 0.0f});
    auto* knob = handle->AddComponent<Image>();
    knob->SetColor(kText);
    knob->SetRaycastTarget(false);

    // The lower row: play, the speeds, the clock and frame, the ships, the free camera, the way out.
    float x = kTrackInset;
    AddButton(
        p, "Pause", state_->paused ? "播放" : "暂停", x, 110.0f, [this] { SetPaused(!state_->paused); },
        &pauseLabel_);
    x += 130.0f;
    for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i) {
        const std::string name = kSpeeds[i] == 0 ? "SpeedMax" : "Speed" + std::to_string(kSpeeds[i]);
        const std::string text = kSpeeds[i] == 0 ? "最快" : std::to_string(kSpeeds[i]) + "x";
        const float w = kSpeeds[i] == 0 ? 90.0f : 66.0f;
        // Added in the order of kSpeeds, since Refresh matches a button's position in the list
        // with the speed index.
        speedButtons_.push_back(AddButton(p, name, text, x, w, [this, i] { SetSpeedIndex(i); }));
        x += w + 8.0f;
    }
    x += 16.0f;
    GameObject* clock = Child(p, "Clock");
    Place(clock, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {220.0f, 56.0f}, {x, 16.0f});
    clock_ = Label(clock->transform(), "Text", "", 30, TextAnchor::MiddleLeft);
    x += 220.0f;
    GameObject* frame = Child(p, "Frame");
    Place(frame, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {230.0f, 56.0f}, {x, 16.0f});
    frameText_ = Label(frame->transform(), "Text", "", 24, TextAnchor::MiddleLeft);
    x += 240.0f;
    // The row has run from 40 to 1040 by here: 130 for pause, 394 for the speeds, 16 of gap, 220
    // for the clock and 240 for the frame. Ten ships take it to 1600. The way out is anchored to
    // the right edge and does not move with it.
    for (int s = 0; s < seats_; ++s) {
        seatButtons_.push_back(AddButton(p, "Ship" + std::to_string(s + 1), std::to_string(s + 1), x, 50.0f,
                                         [this, s] { Follow(s); }));
        x += 56.0f;
    }
    freeButton_ = AddButton(p, "FreeCamera", "自由", x + 8.0f, 80.0f, [this] { Follow(std::nullopt); });
    GameObject* close = Child(p, "Close");
    Place(close, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {110.0f, 56.0f}, {-kTrackInset, 16.0f});
    close->AddComponent<Image>()->SetColor(kButton);
    // Only raises a flag; the bar stays up until its owner acts on it.
    close->AddComponent<Button>()->onClick.AddListener([this] { state_->close = true; });
    Label(close->transform(), "Text", "退出", 28, TextAnchor::MiddleCenter);

    // What the file's reader said, over the bar.
    GameObject* note = Child(p, "Message");
    // Anchored to the panel's top edge with its pivot at the bottom, so it stands 8 above the
    // panel, not in it.
    Place(note, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {-2.0f * kTrackInset, 40.0f}, {0.0f, 8.0f});
    message_text_ = Label(note->transform(), "Text", message_, 26, TextAnchor::MiddleLeft);
    message_text_->SetColor(kNote);
    note->SetActive(!message_.empty());
    dirty_ = true;
}

void ReplayBar::Refresh() {
    if (!built_) return;
    dirty_ = false;
    // A held pointer wins over a waiting seek, and that over the frame being played.
    const uint32_t shown = preview_.value_or(state_->seek.value_or(frame_));
    // The handle stops at the track's end even if the frame shown is past the length. Frame 1830
    // of 3000 is 0.61, or 610 on a track 1000 wide.
    const float share =
        length_ > 0 ? static_cast<float>(std::min(shown, length_)) / static_cast<float>(length_) : 0.0f;
    const float width = track_->rect().width;
    handle_->SetAnchoredPosition({share * width, 0.0f});
    fill_->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({share * width, 0.0f});
    clock_->SetText(Clock(shown) + " / " + Clock(length_));
    frameText_->SetText("帧 " + std::to_string(shown) + " / " + std::to_string(length_));
    if (pauseLabel_ != nullptr) pauseLabel_->SetText(state_->paused ? "播放" : "暂停");
    for (size_t i = 0; i < speedButtons_.size(); ++i)
        speedButtons_[i]->SetColor(static_cast<int>(i) == state_->speed ? kChosen : kButton);
    for (size_t i = 0; i < seatButtons_.size(); ++i)
        seatButtons_[i]->SetColor(state_->followed && *state_->followed == static_cast<int>(i) ? kChosen
                                                                                               : kButton);
    // The free camera's button is lit just when no ship is followed.
    if (freeButton_ != nullptr) freeButton_->SetColor(state_->followed ? kButton : kChosen);
    const std::string& note = busy_.empty() ? message_ : busy_;
    message_text_->SetText(note);
    // The label's parent is the Message object, hidden as a whole when there is neither a busy
    // text nor a note.
    message_text_->gameObject()->transform()->parent()->gameObject()->SetActive(!note.empty());
}

}  // namespace naval
