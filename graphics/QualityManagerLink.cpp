/*
 * Chains two subscriptions, one waiting for the contract and one following the manager it holds,
 * behind a single handle.
 */
#include "graphics/QualityManagerLink.h"

#include <memory>

#include "common/modules/Modules.h"
#include "engine/rx/CompositeDisposable.h"
#include "graphics/CQM.h"

namespace Brimlow::GameGraphics {

Engine::Rx::Disposable WhenQualityManager(std::function<void(IQualityManager*)> found) {
    auto inner = std::make_shared<Engine::Rx::CompositeDisposable>();
    Engine::Rx::Disposable outer = Quillon::Common::Modules::All.ResolveAsync<CQM>().Subscribe(
        [inner, found](const std::shared_ptr<CQM>& contract) {
            if (!contract) return;
            inner->Add(contract->QualityManager.Subscribe([found](IQualityManager* manager) { found(manager); }));
        });
    // The outer wait ends first, so no further contract can add a subscription to the group once
    // it has been cleared.
    return Engine::Rx::Disposable::Create([outer, inner] {
        outer.Dispose();
        inner->Clear();
    });
}

}  // namespace Brimlow::GameGraphics
