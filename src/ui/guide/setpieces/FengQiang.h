#pragma once

#include <array>
#include <map>

#include "foundation/tables/Singleton.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class NoviceGuideItem;

// The tutorial's barrier walls: a wall effect at each of seven fixed places
// and, where the tutorial scene has one, the wall's blocking object
// ("FengQiang_0" to "FengQiang_6", a body of the mirror space that stops
// ships and sight), moved in and out of the play area.
class FengQiang : public Singleton<FengQiang> {
  public:
    static constexpr int kWalls = 7;
    static constexpr int kEffectId = 1000;

    std::array<Vector3, kWalls> FengQiangPos{Vector3{-62, 0, 0}, Vector3{-40, 0, 0}, Vector3{-10, 0, 0},
                                             Vector3{13, 0, 0},  Vector3{0, 0, 0},   Vector3{50, 0, 0},
                                             Vector3{100, 0, 0}};
    std::array<Vector3, kWalls> FengQiangRotation{Vector3{0, 90, 0}, Vector3{0, 90, 0}, Vector3{0, 90, 0},
                                                  Vector3{0, 90, 0}, Vector3{0, 90, 0}, Vector3{0, 90, 0},
                                                  Vector3{0, 90, 0}};
    std::array<GameObject*, kWalls> FengQiangMirror{};
    std::map<int, GameObject*> FengQiangDic;
    bool bfind = false;

    // Looks the wall objects up in the tutorial scene.
    void Init();
    void ShowOrHideFengQiang(const NoviceGuideItem* row);
    void ShowFengQiang(const NoviceGuideItem* row);
    void HideFengQiang(const NoviceGuideItem* row);
    // Forgets the shown walls (the effects go with the battle's effects).
    void Release();
    // A new tutorial run: the last run's wall objects and effects went with
    // their scene, so everything is looked up again.
    void NewRun();
};

}  // namespace naval
