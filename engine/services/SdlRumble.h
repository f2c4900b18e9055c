#pragma once
// Rumble through SDL: the first joystick or game controller that reports rumble support.
// Owns the SDL joystick subsystem reference it takes and releases it on destruction.

#include "engine/services/RumbleOutput.h"

#include <memory>

namespace Engine {

// Initialises SDL's joystick subsystem and opens the first device that can rumble; null (with a
// log line) when SDL cannot start the subsystem or no such device is attached.
std::unique_ptr<RumbleOutput> OpenSdlRumble();

}  // namespace Engine
