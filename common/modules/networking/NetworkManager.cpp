/*
 * Runs at most one reachability check at a time, as a coroutine that polls an HTTP request frame
 * by frame. A status request on the contract stops the running check and starts a new one, and
 * disabling stops it without publishing an outcome. The coroutine and its request are held in
 * fields so that they can be ended from outside the routine.
 */
#include "common/modules/networking/NetworkManager.h"

#include <algorithm>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/services/PlatformServices.h"

namespace Quillon::Common::Modules::Networking {

// Copies the authored settings only; a copy begins with no contract, no running check and no
// request. New authored fields must be added to this list.
NetworkManager::NetworkManager(const NetworkManager& other)
    : Engine::Behaviour(other),
      _timeout(other._timeout),
      _stateAlwaysConnected(other._stateAlwaysConnected),
      _wwwForChinese(other._wwwForChinese),
      _probeUrl(other._probeUrl),
      _chineseProbeUrl(other._chineseProbeUrl),
      _requestTimeout(other._requestTimeout),
      _retryDelay(other._retryDelay),
      _maxRetryDelay(other._maxRetryDelay) {}

void NetworkManager::OnEnable() {
    _contract = Extensions::Get<CNetworkManager>(this, "");
    _lifeTimeDisposables.Add(_contract->UpdateConnectionStatus.Subscribe([this](Engine::Rx::Unit) { StartCheck(); }));
    _contract->_state.SetValue(InternetStatus::None);
    // Registered after the command is subscribed and the status is back to None, so the contract
    // is ready for use by then. The registration sits among the disposables and is dropped at
    // disable.
    _lifeTimeDisposables.Add(All.TryRegister(_contract));
}

void NetworkManager::OnDisable() {
    StopCheck();
    _lifeTimeDisposables.Clear();
}

void NetworkManager::StartCheck() {
    if (_stateAlwaysConnected) {
        Engine::Debug::LogWarning("[MNetwork]: Connection state always is CONNECTED!!!");
        _contract->_state.SetValue(InternetStatus::Connected);
        return;
    }
    // A repeated request restarts the check with a full time limit. The published status is not
    // touched here, so the previous outcome stands until the new check ends.
    StopCheck();
    _waiterForInternet = StartCoroutine(CheckRoutine(_timeout));
}

void NetworkManager::StopCheck() {
    if (_waiterForInternet) StopCoroutine(_waiterForInternet);
    _waiterForInternet = {};
    DropRequest();
}

void NetworkManager::DropRequest() {
    if (_www) _www->Dispose();
    // Leaves the pointer null, so a second call does nothing.
    _www.reset();
}

Engine::Routine NetworkManager::CheckRoutine(float limit) {
    double elapsed = 0.0;  // real seconds of this check
    double backOff = _retryDelay;
    _lastAttemptState = ConnectionAttemptState::None;
    const std::string& url = _wwwForChinese ? _chineseProbeUrl : _probeUrl;
    while (elapsed < limit) {
        _lastAttemptState = ConnectionAttemptState::Wait;
        // The last probe gets only the time that is left: with a limit of 10 and a probe limit of
        // 5, one started at 8 seconds has 2.
        double requestLimit = std::min<double>(_requestTimeout, limit - elapsed);
        _www = Engine::Service<Engine::PlatformServices>().http.Get(url, requestLimit);
        double requestElapsed = 0.0;
        while (!_www->IsDone() && requestElapsed < requestLimit) {
            co_await Engine::WaitForNextFrame{};
            elapsed += Engine::Time::unscaledDeltaTime();
            requestElapsed += Engine::Time::unscaledDeltaTime();
        }
        // Has to be read before DropRequest, which clears _www. A probe that ran out of time is
        // not done and so counts as an error.
        bool succeeded = _www->IsDone() && _www->Error().empty();
        _lastAttemptState = succeeded ? ConnectionAttemptState::Success : ConnectionAttemptState::Error;
        DropRequest();
        if (succeeded) break;
        // Capped at the limit, so a long back-off cannot delay the outcome. With the defaults the
        // waits are 0.25, 0.5, 1 and then 2 seconds each.
        double retryAt = std::min<double>(elapsed + backOff, limit);
        backOff = std::min<double>(backOff * 2.0, _maxRetryDelay);
        while (elapsed < retryAt) {
            co_await Engine::WaitForNextFrame{};
            elapsed += Engine::Time::unscaledDeltaTime();
        }
    }
    // With a limit of zero or less no probe is sent, the attempt state stays None and the outcome
    // is NotReachable.
    bool connected = _lastAttemptState == ConnectionAttemptState::Success;
    _contract->_state.SetValue(connected ? InternetStatus::Connected : InternetStatus::NotReachable);
    _waiterForInternet = {};
}

}  // namespace Quillon::Common::Modules::Networking
