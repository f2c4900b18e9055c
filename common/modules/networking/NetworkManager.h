#pragma once
// Answers "can the app reach the internet now?": on UpdateConnectionStatus it sends HTTP GET
// probes to a public address until one succeeds or the check's time limit runs out, and
// publishes Connected or NotReachable.
//
// The check is timed by a wall clock, not by frame time: it ends while the game is paused, and a
// headless run that steps frames faster or slower than real time, or any time scale, changes
// nothing (the probes themselves take real time). Each probe
// is given up after _requestTimeout; a failed probe is retried after a back-off that doubles
// from _retryDelay up to _maxRetryDelay; a probe still in flight at the limit is abandoned, so
// the outcome is published within one frame of the limit.

#include <functional>
#include <memory>
#include <string>

#include "common/modules/networking/CNetworkManager.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"

namespace Engine {
class HttpRequest;
}

namespace Quillon::Common::Modules::Networking {

class NetworkManager : public Engine::Behaviour {
public:
    enum class ConnectionAttemptState { None = 0, Wait = 1, Success = 2, Error = 3 };

    NetworkManager() = default;
    NetworkManager(const NetworkManager& other);

    // Authored.
    float _timeout = 10.0f;              // real seconds one check may take
    bool _stateAlwaysConnected = false;  // skip the probe and report Connected
    bool _wwwForChinese = false;         // probe the second address instead of the first
    std::string _probeUrl = "https://clients3.google.com/generate_204";
    std::string _chineseProbeUrl = "https://www.baidu.com/";
    float _requestTimeout = 5.0f;  // real seconds one probe may take
    float _retryDelay = 0.25f;     // real seconds before the first retry
    float _maxRetryDelay = 2.0f;   // real seconds, the longest back-off
    // Seconds of a clock that follows real time (the boot clock); tests drive their own.
    std::function<double()> _wallClock;

    ConnectionAttemptState LastAttemptState() const { return _lastAttemptState; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCheck();
    void StopCheck();
    Engine::Routine CheckRoutine(float limit);
    // Disposes the probe in flight, if any.
    void DropRequest();

    std::shared_ptr<CNetworkManager> _contract;
    Engine::Rx::CompositeDisposable _lifeTimeDisposables;
    ConnectionAttemptState _lastAttemptState = ConnectionAttemptState::None;
    Engine::Coroutine _waiterForInternet;
    std::shared_ptr<Engine::HttpRequest> _www;
};

}  // namespace Quillon::Common::Modules::Networking
