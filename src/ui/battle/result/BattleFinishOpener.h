#pragma once

#include "foundation/OccupyMessage.h"
#include "platform/engine/Component.h"

namespace naval {

// Opens the result window the given time after the battle's end message when
// no battle camera is there to do it (a battle without its view).
class BattleFinishOpener final : public Component {
  public:
    void DelayOpenBattleFinish(int ms);
    static void Open();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    OccupyPoint::ListenerLife life_;
};

}  // namespace naval
