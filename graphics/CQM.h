#pragma once
// The quality manager's contract: the manager itself, set when it registers (null before, and
// again once it is destroyed).

#include "common/modules/Contract.h"
#include "graphics/IQualityManager.h"

namespace Brimlow::GameGraphics {

class CQM : public Quillon::Common::Contract<CQM> {
public:
    Engine::Rx::ReactiveProperty<IQualityManager*> QualityManager{nullptr};
};

}  // namespace Brimlow::GameGraphics
