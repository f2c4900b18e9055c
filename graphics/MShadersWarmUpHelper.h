#pragma once
// Prepares a collection of shaders when told to through its contract CShadersWarmUpHelper
// (the WarmUp command), at most once per collection, and logs what it took.

#include <memory>

#include "common/modules/Contract.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/rx/CompositeDisposable.h"

namespace Brimlow::GameGraphics {

class CShadersWarmUpHelper : public Quillon::Common::Contract<CShadersWarmUpHelper> {
public:
    Engine::Rx::ReactiveCommand<> WarmUp;  // in: prepare the shaders now
};

class MShadersWarmUpHelper : public Engine::Behaviour {
public:
    MShadersWarmUpHelper() = default;
    MShadersWarmUpHelper(const MShadersWarmUpHelper& other) : Engine::Behaviour(other), Shaders(other.Shaders) {}

    std::shared_ptr<Engine::ShaderVariantCollection> Shaders;  // authored

protected:
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

private:
    void WarmUpShaders();

    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    std::shared_ptr<CShadersWarmUpHelper> _contract;
};

}  // namespace Brimlow::GameGraphics
