#pragma once
// The one container of the program, where every module registers its contract: Modules::All.

#include "common/modules/Container.h"

namespace Quillon::Common::Modules {

inline Container All;

}  // namespace Quillon::Common::Modules
