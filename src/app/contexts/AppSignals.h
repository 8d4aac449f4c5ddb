#pragma once

// The signals this layer declares: the start and scene-change signals, the
// connection signals that the signal bridge queues and dispatches, and the
// battle-screen signals whose arguments are plain values. Signals that carry
// lobby or battle records are declared by those layers.

#include <string>

#include "math/FInt.h"
#include "platform/di/Signal.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace naval {

// Dispatched once per context when its bootstrap has built it.
class StartSignal : public Signal<> {};
// Scene name, synLoad (true: behind the loading window), b_Issue (one: the
// named scene, anything else its "_T" variant).
class LoadSceneSignal : public Signal<std::string, bool, FInt> {};

class ConnectServerRequestSignal : public Signal<> {};
class ConnectServerResponseSignal : public Signal<bool> {};

class RoleInitSignal : public Signal<> {};
// The local player's role died (the death window starts its countdown).
class PlayerDeadSignal : public Signal<> {};
class DrunkeryInitSignal : public Signal<> {};
class MatchOffSignal : public Signal<> {};
class ChangeCoinSignal : public Signal<int> {};
// Player id.
class SetTopUIIconSignal : public Signal<int> {};
// Player id, hit points.
class SetTopUIHpSignal : public Signal<int, float> {};
// Player id, revival countdown.
class SetTopUIReviveCDSignal : public Signal<int, int> {};
class SetMiniMapZoomSignal : public Signal<Vector3> {};
// Item id whose pre-order the store cancels.
class SetCancelYuGouSignal : public Signal<int> {};
// Team command kind, player id.
class RightUpSignal : public Signal<int, int> {};
// Highlighted control, tutorial event id.
class OpenNoviceGuideSign : public Signal<RectTransform*, int> {};

}  // namespace naval
