#pragma once
// Streams made by the frame loop: a one-shot timer and a value on every frame.

#include <cstdint>

#include "engine/rx/Observable.h"

namespace Engine::Rx {

// One Unit `seconds` after each subscription, then completion.
Observable<Unit> Timer(double seconds, TimeKind kind = TimeKind::Scaled);
// The frame number on every frame pass from the frame after subscription on; never completes.
Observable<std::int64_t> EveryUpdate();

}  // namespace Engine::Rx
