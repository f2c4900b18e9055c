#pragma once
// The feedback of combat through the game manager: sounds play on its audio manager, pulses
// only while its haptics setting is on, coin rewards go to the level's bot manager and pop up on
// the screens. Without a game manager (a bare test scene, shutdown) nothing happens.

#include <string>

#include "engine/core/Math.h"

namespace Rooftop::Combat::Feedback {

void PlaySound(const std::string& id);
enum class Pulse { Light, Medium, Success };
void Haptic(Pulse pulse);
// Adds `reward` coins to the level's counter and, when positive, shows them at `position`.
void PayReward(int reward, Engine::Vector3 position);

}  // namespace Rooftop::Combat::Feedback
