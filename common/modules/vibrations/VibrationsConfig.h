#pragma once
// The authored table of vibrations callers ask for by id.

#include <string>
#include <vector>

#include "engine/services/Haptics.h"

namespace Quillon::Common::Modules::Vibrations {

struct VibrationInfo {
    std::string description;  // a note for the author
    int id = 0;               // the number callers use
    Engine::HapticPulseKind type = Engine::HapticPulseKind::Light;
};

struct VibrationsConfig {
    std::vector<VibrationInfo> Vibrations;
};

}  // namespace Quillon::Common::Modules::Vibrations
