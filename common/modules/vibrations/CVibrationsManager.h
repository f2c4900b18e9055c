#pragma once
// The vibrations module's contract: requests for a configured pulse by id or the plain device
// vibration, and the two switches that gate them.

#include "common/modules/Contract.h"

namespace Quillon::Common::Modules::Vibrations {

class CVibrationsManager : public Contract<CVibrationsManager> {
public:
    Engine::Rx::ReactiveCommand<int> PlayVibration;               // in: the configured vibration with this id
    Engine::Rx::ReactiveCommand<> PlayVibrate;                    // in: the plain device vibration
    Engine::Rx::ReactiveProperty<bool> VibrationsEnabled{false};  // in: the user's setting; true once enabled
    Engine::Rx::ReactiveProperty<bool> CanVibrate{true};          // in: a second switch for configured pulses
};

}  // namespace Quillon::Common::Modules::Vibrations
