/*
 * Enabling builds the contract, and its command runs a blocking warm-up whose elapsed time goes to
 * the log; disabling drops the subscription.
 */
#include "graphics/MShadersWarmUpHelper.h"

#include <chrono>

#include "common/log/BrimlowLog.h"
#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"

namespace Brimlow::GameGraphics {

void MShadersWarmUpHelper::OnEnable() {
    _contract = Quillon::Common::Extensions::Get<CShadersWarmUpHelper>(this, "");
    // Subscribing comes before registration, so whoever obtains the contract from a module can
    // send the command at once and be heard.
    _lifetimeDisposables.Add(_contract->WarmUp.Subscribe([this](Engine::Rx::Unit) { WarmUpShaders(); }));
    Quillon::Common::Modules::RegisterInAll(_contract);
}

void MShadersWarmUpHelper::WarmUpShaders() {
    if (!Shaders || Shaders->isWarmedUp()) return;
    const auto start = std::chrono::steady_clock::now();
    Shaders->WarmUp();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Utils::BrimlowLog::LogFormat("Shaders {0} with variants {1} were warmed. ({2} ms)", Shaders->shaderCount(),
                                 Shaders->variantCount(), ms);
}

}  // namespace Brimlow::GameGraphics
