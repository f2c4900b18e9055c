#pragma once
// Waiting for the quality manager: `found` hears it once its CQM contract is registered in
// Modules::All (at once when it already is), and again whenever the contract is given another
// manager; null means the manager is gone (destroyed) and must be forgotten. Disposing the
// handle stops both waits.

#include <functional>

#include "engine/rx/Disposable.h"
#include "graphics/IQualityManager.h"

namespace Brimlow::GameGraphics {

Engine::Rx::Disposable WhenQualityManager(std::function<void(IQualityManager*)> found);

}  // namespace Brimlow::GameGraphics
