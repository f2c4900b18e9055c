/*
 * Drives a system through its enabled periods. Each enable starts the asynchronous hook under a
 * fresh cancellation token, and the hook's end sets one flag that both opens the frame and physics
 * calls and releases the waits made by WhenInitialized. Disabling clears the disposables that hold
 * the period together.
 */
#include "common/modules/info_systems/SystemCore.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

void BaseSystemCore<>::Awake() {
    _withUpdate = dynamic_cast<ISystemWithUpdate*>(this) != nullptr;
    _withFixedUpdate = dynamic_cast<ISystemWithFixedUpdate*>(this) != nullptr;
    OnCreate();
    AfterCreate();
}

void BaseSystemCore<>::OnEnable() {
    _initialized.SetValue(false);
    Engine::Tasks::CancellationTokenSource period;
    period.AddTo(LifetimeDisposables);
    FinishEnable(OnSystemEnable(), period.Token());
    AfterEnableStarted();
}

Engine::Tasks::FireAndForget BaseSystemCore<>::FinishEnable(Engine::Tasks::Task<> hook,
                                                            Engine::Tasks::CancellationToken period) {
    co_await hook;
    // After a quick disable and enable, the older hook still holds its own cancelled token, so it
    // cannot mark the new period ready.
    if (!period.IsCancellationRequested()) _initialized.SetValue(true);
}

void BaseSystemCore<>::OnDisable() {
    OnSystemDisable();
    LifetimeDisposables.Clear();
}

void BaseSystemCore<>::Update() {
    if (_withUpdate && _initialized.value()) RunUpdate();
}

void BaseSystemCore<>::FixedUpdate() {
    if (_withFixedUpdate && _initialized.value()) RunFixedUpdate();
}

void BaseSystemCore<>::WhenInitialized(InfoImplementation::BaseInfoCore<>& info, std::function<void()> then) {
    // If the system is already initialised, the property hands over true on subscribing, and
    // `then` runs before this returns.
    Engine::Rx::Disposable wait =
        _initialized.Where([](bool ready) { return ready; }).First().Subscribe([then = std::move(then)](bool) {
            then();
        });
    info.LifetimeDisposables.Add(wait);
    LifetimeDisposables.Add(wait);
}

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
