#pragma once

// The replay viewer's own bar, over the battle's HUD: pause and play, the
// speeds (1x, 2x, 4x, 8x and the fastest that still draws), a seek bar over the
// whole battle with its sinkings and base falls marked, the clock and frame
// shown, whose ship the camera follows (or a free camera), and a way out. It
// holds what the viewer is asked to do; the viewer's loop reads and does it.
// Keys: Space pauses and plays; Left and Right step one frame while paused and
// seek ten seconds while playing; 1 to 9 and 0 follow the ships of seats 1 to
// 10; F frees the camera, which a drag over the sea then moves.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace naval {

class GameObject;
class Image;
class RectTransform;
class Text;

class ReplayBar final : public Component {
  public:
    // Logic frames a step of the speed runs per drawn frame; 0 is "as fast as it still draws".
    static constexpr int kSpeeds[] = {1, 2, 4, 8, 0};
    static constexpr uint32_t kFramesPerSecond = 30;
    // Left and Right while playing.
    static constexpr uint32_t kSeekStepFrames = 10 * kFramesPerSecond;
    // The bar's height along the bottom of the interface (in its reference pixels).
    static constexpr float kHeight = 150.0f;

    struct Mark {
        uint32_t frame = 0;
        bool baseFell = false;
        // The camp of the ship sunk or the base fallen: 0 red, 1 blue.
        int camp = 0;
    };

    // What the viewer is asked to do; it outlives the bar (a seek backwards builds the battle's
    // scene, and the bar with it, again).
    struct State {
        bool paused = false;
        int speed = 0;
        std::optional<uint32_t> seek;
        std::optional<int> followed = 0;
        bool close = false;
    };
    void Bind(State* state) {
        state_ = state != nullptr ? state : &own_;
        dirty_ = true;
    }

    // What the bar shows: the recording, the seats, the file's note.
    void SetRecording(uint32_t length, std::vector<Mark> marks, int seats, std::string message);
    // The frame the battle stands at (each drawn frame).
    void ShowFrame(uint32_t frame);
    // What the viewer is busy with (a long seek), shown over the bar instead of the file's note;
    // empty when done.
    void ShowBusy(std::string text);

    bool Paused() const { return state_->paused; }
    void SetPaused(bool paused);
    int SpeedIndex() const { return state_->speed; }
    void SetSpeedIndex(int index);
    int Speed() const { return kSpeeds[state_->speed]; }
    // The frame asked for by the seek bar or a key, taken once.
    std::optional<uint32_t> TakeSeek();
    void RequestSeek(int64_t frame);
    // The seat whose ship is followed; none: the free camera.
    std::optional<int> FollowedSeat() const { return state_->followed; }
    void Follow(std::optional<int> seat);
    bool CloseRequested() const { return state_->close; }

    // A drag over the sea with the free camera, in screen pixels.
    std::function<void(Vector2 pixels)> onSeaDrag;
    // A change of the followed seat (none: free).
    std::function<void(std::optional<int> seat)> onFollow;

    // "mm:ss" of a frame count.
    static std::string Clock(uint32_t frames);
    // The seek bar's track (for the seek bar's pointer handler).
    RectTransform* Track() const { return track_; }
    uint32_t Length() const { return length_; }
    // While the seek bar is held, the frame under the pointer is shown instead.
    void Preview(std::optional<uint32_t> frame);

  protected:
    void Update() override;

  private:
    void Build();
    void Refresh();
    void Keys();
    void SeaDrag();

    State own_;
    State* state_ = &own_;
    std::optional<uint32_t> preview_;
    uint32_t length_ = 0;
    uint32_t frame_ = 0;
    int seats_ = 0;
    std::vector<Mark> marks_;
    std::string message_;
    std::string busy_;
    bool built_ = false;
    bool dirty_ = true;
    std::optional<Vector2> dragFrom_;

    GameObject* panel_ = nullptr;
    RectTransform* track_ = nullptr;
    RectTransform* handle_ = nullptr;
    Image* fill_ = nullptr;
    Text* clock_ = nullptr;
    Text* frameText_ = nullptr;
    Text* message_text_ = nullptr;
    Text* pauseLabel_ = nullptr;
    std::vector<Image*> speedButtons_;
    std::vector<Image*> seatButtons_;
    Image* freeButton_ = nullptr;
    GameObject* marksRoot_ = nullptr;
};

}  // namespace naval
