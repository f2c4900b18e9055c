#pragma once
// The public names of the info and system framework: BaseInfo<T> for infos, BaseSystem<Ts...>
// for systems over one to five info types (BaseSystem<> for a system without infos), and the
// update markers.

#include "common/modules/info_systems/BaseInfoCore.h"
#include "common/modules/info_systems/BaseSystemCore.h"
#include "common/modules/info_systems/SystemMarkers.h"

namespace Quillon::Common::InfoSystems {

template <class T>
using BaseInfo = InfoImplementation::BaseInfoCore<T>;

template <class... Ts>
using BaseSystem = SystemImplementation::BaseSystemCore<Ts...>;

}  // namespace Quillon::Common::InfoSystems
