#pragma once
// Puts one ad-network adapter behind the contract CAds: applies the show rules to the requests,
// relays them to the adapter and relays the adapter's availabilities and reports back.
// The adapter is given with SetAdMediatorController before the manager is enabled, or found
// among the sibling components; without one the manager logs an error and destroys its object.
//
// AdsIsPlaying is true from a network's shown report (or an allowed rewarded request with a
// callback) to the matching closed report. It never sticks: a request with a callback that no
// shown report follows within ShowTimeoutSeconds, or an ad shown and not closed within
// CloseTimeoutSeconds, is given up (the callback is told false). Only one rewarded request with
// a callback is pending at a time; a second one meanwhile is refused like any other failed gate.

#include <memory>

#include "common/modules/ads/CAds.h"
#include "common/modules/ads/IAdMediatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"

namespace Quillon::Common::Modules::Ads {

class AdsManager : public Engine::Behaviour {
public:
    AdsManager() = default;
    AdsManager(const AdsManager& other)
        : Engine::Behaviour(other),
          _forceLogInNonDevBuild(other._forceLogInNonDevBuild),
          ShowTimeoutSeconds(other.ShowTimeoutSeconds),
          CloseTimeoutSeconds(other.CloseTimeoutSeconds) {}

    // The adapter to drive. An adapter that is a scene component is watched: once destroyed, no
    // request reaches it; any other adapter must outlive the manager's enabled period.
    void SetAdMediatorController(IAdMediatorController* controller);

    // Authored.
    bool _forceLogInNonDevBuild = false;
    double ShowTimeoutSeconds = 10.0;    // real seconds from a rewarded request to the shown report
    double CloseTimeoutSeconds = 300.0;  // real seconds from a shown report to the closed report

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestRewardedWithCallback(const CAds::RewardCallback& callback);
    void Shown();
    // The ad on screen is over: the flag drops, a pending callback is told the outcome.
    void Finished(bool rewarded);
    void ArmTimeout(double seconds);
    void CancelTimeout();
    // The adapter while it lives, else null.
    IAdMediatorController* Adapter() const;

    IAdMediatorController* _adMediatorController = nullptr;
    Engine::Ref<Engine::Object> _adapterObject;  // the adapter's component, when it is one
    std::shared_ptr<CAds> _contract;
    Engine::Rx::CompositeDisposable _lifeTimeDisposables;
    CAds::RewardCallback _pendingCallback;  // the one rewarded request waiting for its close
    Engine::Rx::Disposable _timeout;
};

}  // namespace Quillon::Common::Modules::Ads
